#pragma once
// The screens under one UI canvas in a full engine on the manual clock, with the persistent sound and
// music objects, and helpers to read the sounds played.
#include <string>
#include <vector>

#include "GameTestFixture.h"
#include "Scenes/PersistentObjects.h"
#include "Scripts/board/Data.h"
#include "engine/audio/Audio.h"
#include "engine/io/Settings.h"
#include "engine/scene/ui/Canvas.h"

class ScreensFixture : public GameTestFixture {
protected:
    ScreensFixture() {
        E().settings().Set("adNetwork", "none");
        EnsurePersistentObjects(World(), app);
        canvas = &World().CreateNode("Canvas");
        canvas->AddComponent<tess::Canvas>();
    }

    double Now() { return E().time.realtimeSinceStartup(); }
    // Times (since `from`) of the sound `name` played during `seconds` of frames.
    std::vector<double> SoundTimes(const std::string& name, double seconds, double from) {
        std::vector<double> out;
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int k = 0; k < frames; ++k) {
            Step(1);
            for (const auto& r : E().audio().TakePlayed())
                if (r.name == name) out.push_back(r.t - from);
        }
        return out;
    }
    int CountSound(const std::string& name) {
        int n = 0;
        for (const auto& r : E().audio().TakePlayed()) n += r.name == name;
        return n;
    }

    tess::Node* canvas = nullptr;
};
