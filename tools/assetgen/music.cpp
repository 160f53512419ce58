#include <array>
#include <string>
#include <vector>

#include "audio_gen.h"
#include "sound_mix.h"
#include "synth.h"

namespace assetgen {
namespace {

struct Chord {
    int root;                  // midi note of the bass
    std::array<int, 3> tones;  // chord tones an octave or two up
};

enum class Drums { None, Light, Full };
// The order the arpeggio walks the chord tones (3 is the root an octave up).
enum class Arp { UpDown, Down, Broken };

// A stretch of bars with one texture; a song is its sections in order, looping back to the first.
struct Section {
    int bars;
    std::vector<Chord> progression;  // one chord a bar, repeated
    std::vector<int> melody;         // one note (or 0 for a rest) per half bar
    int arpPerBeat;                  // arpeggio notes per beat; 0 for none
    Arp arp;
    int bassPerBar;  // 1 held, 2 on beats 1 and 3, 8 a driving eighth pulse
    Drums drums;
    float padGain;
};

struct Song {
    float bpm;
    std::vector<Section> sections;
};

void pluck(Track& t, float at, int midi, float gain, float len) {
    t.tone(at, {Wave::Sine, noteHz(midi), 0, len, 0.004f, len * 0.3f, gain, 2.0f, 0.8f});
}

void renderBar(Track& t, const Section& s, const Chord& c, int barInSection, int barInSong, float beat) {
    const float bar = beat * 4, t0 = barInSong * bar;
    // Pad: soft sustained chord.
    for (int n : c.tones) t.tone(t0, {Wave::Triangle, noteHz(n), 0, bar, 0.4f, 1.6f, s.padGain, 0, 0, 4.0f, 0.003f});
    // Bass.
    for (int i = 0; i < s.bassPerBar; ++i) {
        const float at = t0 + i * bar / s.bassPerBar;
        const int note = (s.bassPerBar == 8 && i % 4 == 3) ? c.root + 7 : c.root;
        const float len = bar / s.bassPerBar * 0.9f;
        t.tone(at, {Wave::Triangle, noteHz(note), 0, len, 0.006f, len * 0.6f, 0.32f});
        t.tone(at, {Wave::Sine, noteHz(note - 12), 0, len, 0.006f, len * 0.5f, 0.25f});
    }
    // Arpeggio over the chord tones plus the octave.
    static constexpr int kOrders[][8] = {{0, 1, 2, 3, 2, 1, 0, 1}, {3, 2, 1, 0, 3, 2, 1, 0}, {0, 2, 1, 3, 0, 2, 1, 3}};
    const int* order = kOrders[static_cast<int>(s.arp)];
    const int steps = 4 * s.arpPerBeat;
    for (int i = 0; i < steps; ++i) {
        const int k = order[i % 8];
        const int note = k < 3 ? c.tones[static_cast<size_t>(k)] + 12 : c.tones[0] + 24;
        const float step = bar / steps;
        pluck(t, t0 + i * step, note, i % s.arpPerBeat == 0 ? 0.16f : 0.11f, step * 2.5f);
    }
    // Drums: a soft kick (on 1 and 3, or every beat), a hat between the beats.
    if (s.drums != Drums::None)
        for (int i = 0; i < 4; ++i) {
            const float at = t0 + i * beat;
            if (s.drums == Drums::Full || i % 2 == 0) t.tone(at, {Wave::Sine, 120, 45, 0.16f, 0.001f, 0.05f, 0.45f});
            const auto seed = static_cast<uint32_t>(100 + barInSong * 4 + i);
            t.noise(at + beat * 0.5f, {0.05f, 0.001f, 0.012f, 0.12f, Filter::High, 7000, 0, 0.7f, seed});
            if (s.drums == Drums::Full && i == 3)  // a pickup hat into the next bar
                t.noise(at + beat * 0.75f, {0.04f, 0.001f, 0.01f, 0.07f, Filter::High, 8000, 0, 0.7f, seed + 7});
        }
    // Melody: a bell line, two notes a bar.
    for (int h = 0; h < 2; ++h) {
        const size_t idx = static_cast<size_t>(barInSection) * 2 + static_cast<size_t>(h);
        const int note = idx < s.melody.size() ? s.melody[idx] : 0;
        if (note > 0)
            t.tone(t0 + h * bar * 0.5f,
                   {Wave::Sine, noteHz(note), 0, bar * 0.6f, 0.01f, bar * 0.25f, 0.16f, 3.0f, 0.6f, 5.0f, 0.004f});
    }
}

Track render(const Song& song) {
    const float beat = 60.0f / song.bpm;
    int bars = 0;
    for (const Section& s : song.sections) bars += s.bars;
    Track t(beat * 4 * bars, true);
    int at = 0;
    for (const Section& s : song.sections)
        for (int b = 0; b < s.bars; ++b, ++at)
            renderBar(t, s, s.progression[static_cast<size_t>(b) % s.progression.size()], b, at, beat);
    t.echo(beat * 0.75f, 0.3f, 0.35f);
    t.lowpass(6000);
    return t;
}

}  // namespace

std::vector<RenderedSound> renderMusic() {
    const Chord C{48, {60, 64, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}}, G{43, {55, 59, 62}},
        Em{40, {55, 59, 64}}, Dm{38, {57, 62, 65}};
    // Calm and cheerful, 96 bpm, 32 bars (80 s) before it repeats: a theme, the theme again with a
    // fuller beat and a higher answer, a bridge on other chords with a triplet arpeggio, a quiet
    // breakdown without drums, and a short return that leads back to the top. Each half of a section
    // turns the progression a different way, so no four bars come back unchanged.
    Song bg{96,
            {{8,
              {C, Am, F, G, Am, F, C, G},
              {76, 79, 72, 0, 76, 72, 69, 0, 77, 76, 72, 0, 74, 71, 67, 0},
              2,
              Arp::UpDown,
              2,
              Drums::Light,
              0.05f},
             {8,
              {C, Am, F, G, Dm, Em, F, G},
              {76, 79, 84, 0, 81, 79, 76, 0, 77, 81, 79, 77, 76, 74, 71, 0},
              2,
              Arp::Broken,
              8,
              Drums::Full,
              0.05f},
             {8,
              {F, G, Em, Am, Dm, G, C, C},
              {69, 72, 74, 71, 67, 71, 72, 0, 77, 74, 74, 79, 76, 72, 72, 0},
              3,
              Arp::Down,
              2,
              Drums::Light,
              0.05f},
             {4, {Am, F, C, G}, {76, 0, 77, 0, 79, 0, 74, 0}, 0, Arp::UpDown, 1, Drums::None, 0.09f},
             {4, {C, Am, Dm, G}, {0, 0, 76, 72, 77, 74, 74, 71}, 2, Arp::Down, 2, Drums::Light, 0.06f}}};
    // Tense but hopeful, for the short continue offer: Am, F, C, G at 132 bpm with a driving pulse,
    // twelve bars, about 21.8 s.
    Song cont{132,
              {{12,
                {Am, F, C, G},
                {76, 0, 77, 76, 79, 0, 74, 0, 76, 72, 77, 0, 79, 76, 74, 71, 72, 0, 77, 0, 79, 0, 83, 0},
                4,
                Arp::UpDown,
                8,
                Drums::Full,
                0.05f}}};
    std::vector<RenderedSound> out;
    out.push_back(levelSound("Music/music_bg.wav", SoundRole::Music, 1.0f, 0, render(bg).samples()));
    out.push_back(levelSound("Music/music_continue.wav", SoundRole::Music, 1.0f, 0, render(cont).samples()));
    return out;
}

}  // namespace assetgen
