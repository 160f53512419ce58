#include <array>
#include <string>
#include <vector>

#include "audio_gen.h"
#include "synth.h"

namespace assetgen {
namespace {

struct Chord {
    int root;                 // midi note of the bass
    std::array<int, 3> tones;  // chord tones an octave or two up
};

struct Song {
    float bpm;
    int bars;
    std::vector<Chord> progression;  // one chord a bar, repeated
    int arpPerBeat;                  // arpeggio notes per beat
    bool drivingBass;                // bass on every eighth instead of beats 1 and 3
    std::vector<int> melody;         // one note (or 0 for a rest) per half bar
};

void pluck(Track& t, float at, int midi, float gain, float len) {
    t.tone(at, {Wave::Sine, noteHz(midi), 0, len, 0.004f, len * 0.3f, gain, 2.0f, 0.8f});
}

Track render(const Song& s) {
    float beat = 60.0f / s.bpm, bar = beat * 4;
    Track t(bar * s.bars, true);
    const int arpOrder[] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (int b = 0; b < s.bars; ++b) {
        const Chord& c = s.progression[static_cast<size_t>(b) % s.progression.size()];
        float t0 = b * bar;
        // Pad: soft sustained chord.
        for (int n : c.tones)
            t.tone(t0, {Wave::Triangle, noteHz(n), 0, bar, 0.4f, 1.6f, 0.05f, 0, 0, 4.0f, 0.003f});
        // Bass.
        int hits = s.drivingBass ? 8 : 2;
        for (int i = 0; i < hits; ++i) {
            float at = t0 + i * bar / hits;
            int note = (s.drivingBass && i % 4 == 3) ? c.root + 7 : c.root;
            float len = bar / hits * 0.9f;
            t.tone(at, {Wave::Triangle, noteHz(note), 0, len, 0.006f, len * 0.6f, 0.32f});
            t.tone(at, {Wave::Sine, noteHz(note - 12), 0, len, 0.006f, len * 0.5f, 0.25f});
        }
        // Arpeggio over the chord tones plus the octave.
        int steps = 4 * s.arpPerBeat;
        for (int i = 0; i < steps; ++i) {
            int k = arpOrder[i % 8];
            int note = k < 3 ? c.tones[static_cast<size_t>(k)] + 12 : c.tones[0] + 24;
            float step = bar / steps;
            pluck(t, t0 + i * step, note, i % s.arpPerBeat == 0 ? 0.16f : 0.11f, step * 2.5f);
        }
        // Light drums: a soft kick on the beats, a hat between them.
        for (int i = 0; i < 4; ++i) {
            float at = t0 + i * beat;
            if (s.drivingBass || i % 2 == 0) t.tone(at, {Wave::Sine, 120, 45, 0.16f, 0.001f, 0.05f, 0.45f});
            t.noise(at + beat * 0.5f, {0.05f, 0.001f, 0.012f, 0.12f, Filter::High, 7000, 0, 0.7f,
                                       static_cast<uint32_t>(100 + b * 4 + i)});
        }
        // Melody: a bell line, two notes a bar.
        for (int h = 0; h < 2; ++h) {
            const size_t idx = static_cast<size_t>(b) * 2 + static_cast<size_t>(h);
            int note = idx < s.melody.size() ? s.melody[idx] : 0;
            if (note > 0)
                t.tone(t0 + h * bar * 0.5f, {Wave::Sine, noteHz(note), 0, bar * 0.6f, 0.01f, bar * 0.25f, 0.16f,
                                             3.0f, 0.6f, 5.0f, 0.004f});
        }
    }
    t.echo(beat * 0.75f, 0.3f, 0.35f);
    t.lowpass(6000);
    t.normalize(0.7f);
    return t;
}

}  // namespace

void makeMusic(std::vector<GeneratedFile>& out) {
    // Calm and cheerful: C, Am, F, G at 96 bpm, eight bars, 20 s.
    Song bg{96, 8, {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}}, 2, false,
            {76, 79, 72, 0, 76, 72, 69, 0, 77, 76, 72, 0, 74, 71, 67, 0}};
    // Tense but hopeful: Am, F, C, G at 132 bpm with a driving pulse, twelve bars, about 21.8 s.
    Song cont{132, 12, {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {60, 64, 67}}, {43, {55, 59, 62}}}, 4, true,
              {76, 0, 77, 76, 79, 0, 74, 0, 76, 72, 77, 0, 79, 76, 74, 71, 72, 0, 77, 0, 79, 0, 83, 0}};
    out.push_back({"Music/music_bg.wav", encodeWav(render(bg).samples())});
    out.push_back({"Music/music_continue.wav", encodeWav(render(cont).samples())});
}

}  // namespace assetgen
