/*
 * Synthesizes the game's sound effects from a table of recipes. Each recipe's function mixes tones
 * and filtered noise into a fresh Track; renderSounds then fades the edges and hands the samples
 * to levelSound with the recipe's role, volume and trim. The gains inside a recipe therefore only
 * balance its layers against each other, while the final loudness comes from the role. Layers that
 * run past the clip's length are dropped by the Track.
 */
#include <functional>
#include <string>

#include "audio_gen.h"
#include "sound_mix.h"
#include "synth.h"

namespace assetgen {
namespace {

// One clip: what it is for, the volume the game plays it at (the game's own table of names and
// volumes), a trim in LU within its role (the bigger praise words step up), its length and its notes.
struct Recipe {
    // Becomes the file name under Sounds/, with .wav added.
    const char* name;
    SoundRole role;
    float volume;
    float trim;
    // Length of the buffer, not of the notes: a note that outlasts it is cut off, and the closing
    // edge fade softens the cut.
    float seconds;
    std::function<void(Track&)> make;
};

void chime(Track& t, float at, int midi, float gain, float len) {
    t.tone(at, {Wave::Sine, noteHz(midi), 0, len, 0.003f, len * 0.35f, gain, 3.5f, 1.2f});
    t.tone(at, {Wave::Sine, noteHz(midi + 12), 0, len * 0.6f, 0.002f, len * 0.15f, gain * 0.35f});
}

// Rising praise: each step up adds notes, a wider reach and a sparkle tail.
void praise(Track& t, std::initializer_list<int> notes, float step, float gain) {
    float at = 0;
    int last = 0;
    for (int n : notes) {
        chime(t, at, n, gain, 0.5f);
        // Also advances after the last note, so the tail below starts one step later: three notes
        // 0.09 s apart put it at 0.27 s.
        at += step;
        last = n;
    }
    // The tail's bass sits an octave below the last note, which is why the list must hold at least
    // one note.
    t.tone(at, {Wave::Triangle, noteHz(last - 12), 0, 0.7f, 0.01f, 0.25f, gain * 0.5f});
    t.noise(at, {0.5f, 0.01f, 0.15f, gain * 0.25f, Filter::High, 7000, 0, 0.7f, 77});
}

// Entries are positional, so the field order of Recipe, Tone and Noise matters here; a 0 in the
// freqEnd or cutoffEnd place means no sweep. Rendering follows the order of the table. The noise
// seeds written here differ from one another, so layered hisses do not repeat the same random
// values.
const Recipe kSounds[] = {
    {"move", SoundRole::Effect, 0.8f, 0, 0.14f,
     [](Track& t) {
         t.tone(0, {Wave::Sine, 420, 180, 0.1f, 0.001f, 0.025f, 0.9f});
         t.tone(0.004f, {Wave::Triangle, 220, 150, 0.13f, 0.004f, 0.07f, 0.6f});  // body, so it lands
         t.noise(0, {0.04f, 0.0005f, 0.008f, 0.5f, Filter::Band, 1800, 900, 1.2f, 11});
     }},
    {"move_bad", SoundRole::Effect, 0.8f, 0, 0.32f,
     [](Track& t) {
         // Two slightly detuned waves beat against each other, about 7 times a second at the start
         // (130 against 123 Hz) and 5 at the end, which gives the rough buzz.
         t.tone(0, {Wave::Square, 130, 95, 0.3f, 0.004f, 0.12f, 0.5f});
         t.tone(0, {Wave::Saw, 123, 90, 0.3f, 0.004f, 0.12f, 0.35f});
         t.noise(0, {0.08f, 0.001f, 0.03f, 0.6f, Filter::Low, 400, 0, 0.7f, 12});
     }},
    {"erase", SoundRole::Effect, 0.6f, 0, 0.55f,
     [](Track& t) {
         t.noise(0, {0.5f, 0.02f, 0.15f, 0.5f, Filter::Band, 1500, 9000, 1.3f, 13});
         const int notes[] = {84, 88, 91, 96, 100};
         // The last chime starts at 0.04 + 4 * 0.06 = 0.28 s and ends at 0.53 s, just inside the
         // 0.55 s clip.
         for (int i = 0; i < 5; ++i) chime(t, 0.04f + i * 0.06f, notes[i], 0.25f, 0.25f);
     }},
    {"sound_good", SoundRole::Praise, 0.6f, 0, 0.9f,
     [](Track& t) {
         praise(t, {72, 76, 79}, 0.09f, 0.4f);
     }},
    {"sound_great", SoundRole::Praise, 0.6f, 1, 1.0f,
     [](Track& t) {
         praise(t, {72, 76, 79, 84}, 0.085f, 0.4f);
     }},
    {"sound_amazing", SoundRole::Praise, 0.6f, 2, 1.15f,
     [](Track& t) {
         praise(t, {72, 76, 79, 84, 88}, 0.08f, 0.4f);
     }},
    {"sound_exilent", SoundRole::Praise, 0.6f, 3, 1.4f,
     [](Track& t) {
         praise(t, {72, 76, 79, 84, 88, 91}, 0.075f, 0.4f);
         // A chord enters at 0.45 s, which is 6 notes * 0.075 s, together with the tail that
         // praise adds. Changing the step or the number of notes means moving this time too.
         for (int n : {60, 64, 67, 72}) t.tone(0.45f, {Wave::Triangle, noteHz(n), 0, 0.9f, 0.02f, 0.4f, 0.18f});
     }},
    {"btn", SoundRole::Interface, 0.6f, 0, 0.06f,
     [](Track& t) {
         t.tone(0, {Wave::Sine, 1900, 1200, 0.04f, 0.0005f, 0.01f, 0.7f});
         t.noise(0, {0.015f, 0.0002f, 0.004f, 0.5f, Filter::High, 4000, 0, 0.7f, 14});
     }},
    {"score", SoundRole::Interface, 0.8f, 0, 0.05f,
     [](Track& t) {
         t.tone(0, {Wave::Triangle, 2640, 0, 0.045f, 0.0005f, 0.012f, 0.6f});
     }},
    {"newbest", SoundRole::Fanfare, 0.6f, 0, 1.6f,
     [](Track& t) {
         const int mel[] = {67, 72, 76, 79, 76, 79, 84};
         const float at[] = {0, 0.12f, 0.24f, 0.36f, 0.54f, 0.66f, 0.8f};
         for (int i = 0; i < 7; ++i) {
             // The final note rings for 0.8 s from 0.8 s, which fills the clip exactly to 1.6 s.
             float len = i == 6 ? 0.8f : 0.18f;
             t.tone(at[i], {Wave::Saw, noteHz(mel[i]), 0, len, 0.01f, len * 0.7f, 0.25f, 0, 0, 5.5f, 0.006f});
             t.tone(at[i], {Wave::Square, noteHz(mel[i] + 12), 0, len, 0.01f, len * 0.5f, 0.08f});
         }
         // Low chord landing with the final note; it shares that note's 0.8 s start, as does the
         // noise below.
         for (int n : {48, 55, 60}) t.tone(0.8f, {Wave::Triangle, noteHz(n), 0, 0.8f, 0.06f, 0.35f, 0.17f});
         // A held chord under the run, so the fanfare is full rather than a thin line of peaks.
         for (int n : {60, 64, 67})
             t.tone(0, {Wave::Triangle, noteHz(n), 0, 0.85f, 0.08f, 0.0f, 0.16f, 0, 0, 5.0f, 0.004f});
         t.noise(0.8f, {0.6f, 0.03f, 0.2f, 0.2f, Filter::High, 6000, 0, 0.7f, 15});
     }},
    {"dialog", SoundRole::Interface, 0.6f, 0, 0.35f,
     [](Track& t) {
         // With decay 0 the level holds after the slow 0.12 s rise, so the movement comes from the
         // band sweeping up two octaves.
         t.noise(0, {0.35f, 0.12f, 0.0f, 0.6f, Filter::Band, 600, 2400, 1.0f, 16});
     }},
    {"over", SoundRole::Fanfare, 0.6f, 0, 1.3f,
     [](Track& t) {
         const int notes[] = {67, 63, 60, 55};
         for (int i = 0; i < 4; ++i) {
             float len = i == 3 ? 0.7f : 0.3f;
             // Notes start 0.22 s apart but last 0.3 s, so they overlap slightly. Only the last
             // one bends, falling by 3 percent, about half a semitone.
             t.tone(i * 0.22f, {Wave::Triangle, noteHz(notes[i]), i == 3 ? noteHz(notes[i]) * 0.97f : 0, len, 0.01f,
                                len * 0.6f, 0.5f, 0, 0, 5, 0.01f});
         }
     }},
    {"Up", SoundRole::Effect, 0.6f, 0, 0.6f,
     [](Track& t) {
         t.noise(0, {0.6f, 0.25f, 0.0f, 0.6f, Filter::Band, 300, 3500, 1.2f, 17});
         t.tone(0, {Wave::Sine, 200, 800, 0.6f, 0.2f, 0.0f, 0.2f});
     }},
    {"Down", SoundRole::Effect, 0.7f, 0, 0.5f,
     [](Track& t) {
         t.noise(0, {0.35f, 0.05f, 0.0f, 0.5f, Filter::Band, 3000, 300, 1.1f, 18});
         // The thump starts at 0.28 s, before the falling whoosh ends at 0.35 s, so there is no
         // gap between them; it ends with the clip at 0.5 s.
         t.tone(0.28f, {Wave::Sine, 110, 45, 0.22f, 0.002f, 0.08f, 0.9f});
     }},
    {"boomActive", SoundRole::Warning, 1.0f, 0, 0.7f,
     [](Track& t) {
         // Two steady noise layers, both without decay, hold the hiss for the full clip; the short
         // tone below only marks its start.
         t.noise(0, {0.7f, 0.03f, 0.0f, 0.45f, Filter::High, 5000, 3500, 0.9f, 19});
         t.noise(0, {0.7f, 0.03f, 0.0f, 0.2f, Filter::Band, 2500, 0, 1.3f, 20});
         t.tone(0, {Wave::Sine, 700, 900, 0.08f, 0.002f, 0.03f, 0.3f});
     }},
    {"boomBreak", SoundRole::Effect, 1.0f, 3, 1.2f,
     [](Track& t) {
         // The low-pass closes from 3000 to 120 Hz, so the blast darkens into a rumble. The trim
         // of 3 puts this clip at -17 instead of the -20 of other untrimmed effects.
         t.noise(0, {1.2f, 0.002f, 0.3f, 1.0f, Filter::Low, 3000, 120, 0.8f, 21});
         t.tone(0, {Wave::Sine, 90, 35, 0.8f, 0.002f, 0.25f, 0.9f});
         t.noise(0, {0.15f, 0.001f, 0.04f, 0.5f, Filter::High, 3000, 0, 0.7f, 22});
     }},
    {"boomEat", SoundRole::Effect, 1.0f, 0, 0.25f,
     [](Track& t) {
         t.tone(0, {Wave::Sine, 300, 1400, 0.09f, 0.001f, 0.04f, 0.8f});
         t.noise(0, {0.05f, 0.0005f, 0.012f, 0.6f, Filter::Band, 2500, 0, 1.0f, 23});
         t.tone(0.07f, {Wave::Sine, 1760, 0, 0.16f, 0.002f, 0.05f, 0.25f});
     }},
    {"appear", SoundRole::Effect, 1.0f, 0, 0.45f,
     [](Track& t) {
         // An FM ratio of 2 keeps the added partials on multiples of the pitch, unlike the 3.5 in
         // chime. The second tone is a fifth higher.
         t.tone(0, {Wave::Sine, 1568, 0, 0.45f, 0.001f, 0.12f, 0.6f, 2.0f, 1.5f});
         t.tone(0.05f, {Wave::Sine, 2349, 0, 0.35f, 0.001f, 0.08f, 0.3f});
     }},
    {"RocketsFlight", SoundRole::Effect, 0.6f, 0, 0.9f,
     [](Track& t) {
         t.noise(0, {0.9f, 0.05f, 0.0f, 0.6f, Filter::Band, 500, 4000, 0.9f, 24});
         t.noise(0, {0.9f, 0.02f, 0.5f, 0.35f, Filter::Low, 600, 0, 0.7f, 25});
         t.tone(0, {Wave::Saw, 180, 520, 0.9f, 0.05f, 0.0f, 0.12f});
     }},
    {"ReliveCountdown", SoundRole::Interface, 0.3f, 0, 0.08f,
     [](Track& t) {
         // Played at volume 0.3, about -10.5 dB, so levelling aims the clip at about -16.5 for it
         // to be heard at -27.
         t.tone(0, {Wave::Sine, 1000, 0, 0.075f, 0.001f, 0.036f, 0.6f});
         t.noise(0, {0.01f, 0.0002f, 0.003f, 0.15f, Filter::High, 3000, 0, 0.7f, 26});
     }},
    // The last ten seconds: a soft two-note pip, high enough to cut through the music but rounded (sine
    // with a touch of FM) and short, so it is heard every few seconds without grating.
    {"Countdown", SoundRole::Warning, 0.3f, 0, 0.26f,
     [](Track& t) {
         t.tone(0, {Wave::Sine, 1319, 0, 0.1f, 0.003f, 0.05f, 0.6f, 2.0f, 0.35f});
         // Starts 0.02 s after the first pip ends, a fourth lower, and finishes exactly at the
         // clip's end.
         t.tone(0.12f, {Wave::Sine, 988, 0, 0.14f, 0.003f, 0.065f, 0.6f, 2.0f, 0.35f});
     }},
};

}  // namespace

std::vector<RenderedSound> renderSounds() {
    std::vector<RenderedSound> out;
    for (const Recipe& r : kSounds) {
        Track t(r.seconds);
        r.make(t);
        // Has to come before levelSound, which takes its own copy of the samples and measures them
        // as they will be written.
        t.fadeEdges(0.002f);
        out.push_back(levelSound(std::string("Sounds/") + r.name + ".wav", r.role, r.volume, r.trim, t.samples()));
    }
    return out;
}

}  // namespace assetgen
