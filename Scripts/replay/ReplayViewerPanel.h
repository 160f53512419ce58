#pragma once
// Builds the replay viewer under a UI canvas: a stretched root "ReplayViewer" carrying the component
// with its fields set and its buttons wired, hidden at first.
class AppContext;
class ReplayViewer;

namespace tess {
class Node;
}

ReplayViewer& BuildReplayViewer(tess::Node& canvas, AppContext& app);
