// Runs the headless runner and reads its hash and WAV file.
#include "runner_reference.h"

#include "support/machine_fixture.h"

#include <cstdlib>
#include <cstring>

std::string BuiltBios() {
    return PALIMAR_BIOS_IMAGE;
}

// Arguments go in this order: frame count, BIOS, a fresh data folder, the extra options, the
// optional WAV path, and the image last.
RunnerRun RunRunner(const std::string& image, u32 frames, const std::vector<std::string>& extra,
                    bool withSound) {
    std::string dir = MakeTempDir();
    std::vector<std::string> args = {"--frames",  std::to_string(frames), "--bios",
                                     BuiltBios(), "--data-dir",           dir};
    args.insert(args.end(), extra.begin(), extra.end());
    if (withSound) {
        args.insert(args.end(), {"--wav", dir + "/sound.wav"});
    }
    args.push_back(image);
    HeadlessResult result = RunHeadless(args);
    RunnerRun run;
    run.exitCode = result.exitCode;
    // The hash is read as hexadecimal, so a missing or malformed value becomes 0.
    run.frameHash = std::strtoull(result.values["frame_hash"].c_str(), nullptr, 16);
    if (withSound) {
        std::string wav = ReadWholeFile(dir + "/sound.wav");
        // A fixed 44-byte header is skipped and the rest is taken as 16-bit samples. An odd last
        // byte is dropped, and a file of 44 bytes or fewer leaves the sound empty.
        constexpr size_t kHeaderBytes = 44;
        if (wav.size() > kHeaderBytes) {
            run.sound.resize((wav.size() - kHeaderBytes) / 2);
            std::memcpy(run.sound.data(), wav.data() + kHeaderBytes, run.sound.size() * 2);
        }
    }
    return run;
}
