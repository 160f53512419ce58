#pragma once
// The menu's promotions: the cross-promotion panel (right of the mascot) and the native ad (left of
// it), made under the menu's canvas before its dialogs so that those cover them.
class AppContext;

namespace tess {
class Node;
}

void AddMenuPromotions(tess::Node& menuCanvas, AppContext& app);
