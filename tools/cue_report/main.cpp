// Renders every cue of the game through its recipe and prints, per cue, its duration, peak,
// loudness (K-weighted, LUFS, as played on both channels), steady offset, the share of its
// energy below 300 Hz and what a 400 Hz high-pass (a phone speaker's reach) leaves of it.
//
//   cue_report [--wav-dir DIR]      the table; with DIR, each cue also as DIR/<name>.wav
//   cue_report --capture FILE       the peak and loudness of a capture of the game's output
//                                   (16-bit stereo at 44100 Hz, as SDL's disk audio driver
//                                   writes it with SDL_DISKAUDIOFILE)
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/cues.h"
#include "assets/sounds.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/synth/measure.h"

namespace {

using namespace platform::synth;

int usage() {
    std::fprintf(stderr, "usage: cue_report [--wav-dir DIR] | --capture FILE\n");
    return 2;
}

int reportCues(const std::string& wavDir) {
    if (!wavDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(wavDir, ec);
        if (ec) {
            std::fprintf(stderr, "cue_report: cannot make %s: %s\n", wavDir.c_str(), ec.message().c_str());
            return 1;
        }
    }
    std::printf("%-24s %8s %9s %8s %9s %8s %9s\n", "cue", "seconds", "peak dB", "LUFS", "DC dB", "<300 Hz", "400 HP dB");
    for (const sounds::CueInfo& cue : sounds::allCues()) {
        const platform::PcmClip clip = sounds::makeCue(cue.cue);
        const std::vector<float> s = toFloat(clip.samples);
        std::printf("%-24s %8.3f %9.1f %8.1f %9.1f %7.1f%% %9.1f\n", cue.name, clip.seconds(), decibels(peakOf(s)),
                    loudnessLufs(s, clip.sampleRate), decibels(std::fabs(dcOffset(s))),
                    100.0 * shareBelow(s, 300.0, clip.sampleRate), lossThroughHighpass(s, 400.0, clip.sampleRate));
        if (wavDir.empty()) continue;
        const std::string path = wavDir + "/" + cue.name + ".wav";
        std::ofstream out(path, std::ios::binary);
        const std::string bytes = platform::sdl::wavBytes(clip);
        if (!out.write(bytes.data(), std::streamsize(bytes.size()))) {
            std::fprintf(stderr, "cue_report: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

int reportCapture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cue_report: cannot read %s\n", path.c_str());
        return 1;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t frames = bytes.size() / 4;
    std::vector<float> mid(frames);
    double peak = 0;
    long fullScale = 0, moments = 0;
    std::size_t lastFull = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        std::int16_t lr[2];
        std::memcpy(lr, bytes.data() + 4 * i, 4);
        bool full = false;
        for (std::int16_t v : lr) {
            peak = std::max(peak, std::abs(int(v)) / 32768.0);
            full = full || v >= 32767 || v <= -32767;
        }
        if (full) {
            if (fullScale == 0 || i - lastFull > 4410) ++moments;  // a new moment after 0.1 s
            ++fullScale;
            lastFull = i;
        }
        mid[i] = float((lr[0] + lr[1]) / 65536.0);
    }
    std::printf("seconds %.2f  peak %.2f dBFS  samples at full scale %ld in %ld moments  loudness %.1f LUFS\n",
                double(frames) / 44100.0, decibels(peak), fullScale, moments, loudnessLufs(mid, 44100));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string wavDir, capture;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--wav-dir" && i + 1 < argc) wavDir = argv[++i];
        else if (a == "--capture" && i + 1 < argc) capture = argv[++i];
        else return usage();
    }
    return capture.empty() ? reportCues(wavDir) : reportCapture(capture);
}
