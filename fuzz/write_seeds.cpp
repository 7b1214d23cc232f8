// Writes the picture generator's fixtures as the fuzzers' seed corpora:
// <folder>/<bmp|gif|pcx|png|jpg>/<fixture name>.
#include "tests/imglib/PictureGenerator.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const char *names[] = {"bmp", "gif", "pcx", "png", "jpg"};
    const std::filesystem::path root = argv[1];
    for (const picgen::Fixture &f : picgen::fixtures()) {
        // The fixture's format, as a number, picks the folder name, so names must keep the order
        // of that enum.
        const std::filesystem::path folder = root / names[int(f.format)];
        std::filesystem::create_directories(folder);
        // The first file that can't be written ends the run with exit code 1; seeds already
        // written stay in place.
        if (!picgen::save((folder / f.name).string(), f.bytes)) {
            fprintf(stderr, "cannot write %s\n", (folder / f.name).c_str());
            return 1;
        }
    }
    return 0;
}
