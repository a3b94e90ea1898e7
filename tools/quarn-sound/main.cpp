// quarn-sound: makes the game's sound effects, UI sounds and music from code.
//   quarn-sound [--out DIR]        writes every clip as Ogg Vorbis under DIR (default: the
//                                  repository's assets/Game), into Sounds/ and Music/
//   quarn-sound wav NAME OUT.wav   writes one clip as WAV, to listen to it
//   quarn-sound list               names every clip with its length and loudness
#include "Clips.h"
#include "OggWriter.h"
#include "Synth.h"
#include "app/CommandLine.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace QuarnSound;
namespace fs = std::filesystem;

// Effects are short, so a higher quality costs little; music is long and soft.
constexpr float EFFECT_QUALITY = 0.4f;
constexpr float MUSIC_QUALITY = 0.1f;

std::vector<Clip> AllClips() {
    std::vector<Clip> clips = BuildEffects();
    for (Clip& music : BuildMusic()) {
        clips.push_back(std::move(music));
    }
    return clips;
}

void Describe(const Clip& clip) {
    float peak = 0;
    double sum = 0;
    for (float s : clip.samples) {
        peak = std::max(peak, std::fabs(s));
        sum += static_cast<double>(s) * s;
    }
    const double rms = clip.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(clip.samples.size()));
    const double frames = static_cast<double>(clip.samples.size()) / (clip.stereo ? 2 : 1);
    std::printf("%-22s %-7s %6.2f s  peak %5.1f dB  rms %5.1f dB\n", clip.name.c_str(), clip.folder.c_str(),
                frames / RATE, 20 * std::log10(std::max(peak, 1e-6f)), 20 * std::log10(std::max(rms, 1e-9)));
}

int WriteAll(const fs::path& root) {
    for (const Clip& clip : AllClips()) {
        std::error_code ec;
        fs::create_directories(root / clip.folder, ec);
        const fs::path path = root / clip.folder / (clip.name + ".ogg");
        std::string error;
        const float quality = clip.folder == "Music" ? MUSIC_QUALITY : EFFECT_QUALITY;
        if (!WriteOgg(path, clip.samples, clip.stereo, quality, error)) {
            std::fprintf(stderr, "quarn-sound: can't write %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        Describe(clip);
    }
    return 0;
}

int WriteOneWav(const std::string& name, const fs::path& out) {
    for (const Clip& clip : AllClips()) {
        if (clip.name == name) {
            std::string error;
            if (!WriteWav(out, clip.samples, clip.stereo, error)) {
                std::fprintf(stderr, "quarn-sound: can't write %s: %s\n", out.c_str(), error.c_str());
                return 1;
            }
            return 0;
        }
    }
    std::fprintf(stderr, "quarn-sound: no clip is called '%s' (see quarn-sound list)\n", name.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Game::CommandLine line("quarn-sound", "Synthesises the game's sound effects and music as Ogg Vorbis.");
    CLI::App& app = line.App();
    std::string out = (fs::path(QUARN_SOURCE_DIR) / "assets" / "Game").string();
    app.add_option("--out", out,
                   "Write every clip under DIR (Sounds/, Music/) (default: the checkout's assets)")
        ->type_name("DIR")
        ->check(Game::PathValue());
    std::string name, wavFile;
    CLI::App* wav = app.add_subcommand("wav", "Write one clip as a WAV file");
    wav->add_option("NAME", name, "The clip (see list)")->required();
    wav->add_option("OUT.wav", wavFile, "The file to write")->required();
    CLI::App* list = app.add_subcommand("list", "Name and describe every clip");
    if (auto code = line.Parse(argc, argv)) {
        return *code;
    }
    if (wav->parsed()) {
        return WriteOneWav(name, wavFile);
    }
    if (list->parsed()) {
        for (const Clip& clip : AllClips()) {
            Describe(clip);
        }
        return 0;
    }
    return WriteAll(out);
}
