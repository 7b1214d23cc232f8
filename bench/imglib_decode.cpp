// Decode time of the image library against QImageReader on the same generated
// files. After the Google Benchmark runs, the closing table: for each file the
// two readers take turns run by run (the order reversed every round), and
// the medians in ms per decode and the ratio library/Qt are printed.
#include "bench/BenchSupport.h"
#include "imglib/imglib30.h"
#include "tests/imglib/PictureGenerator.cpp"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

using picgen::Format;

// Entry points of the loaded library. JPEG needs a pointer type of its own because its reader
// takes one more argument than the others.
struct Library {
    ImgReadFn gif, bmp, pcx, png;
    ImgReadJpgFn jpg;
};

// One generated file and how to read it. Where qtReads is false, no Qt benchmark is registered and
// the table shows dashes.
struct Case {
    std::string name;
    Format format;
    std::string path;
    bool qtReads;
    int16_t depth = 24; // 8 for palette pictures: they are read keeping their palette, as Qt does
};

// Loads the library and looks up its five readers by exported name. The handle is never closed, so
// the pointers stay valid until the program ends. A failed load ends the program.
Library bind()
{
    // RTLD_NOW binds the library's undefined functions here, so that no first-call binding falls
    // into a timed decode.
    void *h = dlopen(LUNET_BIN_DIR "/libimglib30.so", RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        fprintf(stderr, "cannot load %s\n", LUNET_BIN_DIR "/libimglib30.so");
        exit(1);
    }
    return {reinterpret_cast<ImgReadFn>(dlsym(h, "READGIFFILE")), reinterpret_cast<ImgReadFn>(dlsym(h, "READBMPFILE")),
            reinterpret_cast<ImgReadFn>(dlsym(h, "READPCXFILE")), reinterpret_cast<ImgReadFn>(dlsym(h, "READPNGFILE")),
            reinterpret_cast<ImgReadJpgFn>(dlsym(h, "READJPGFILE"))};
}

// A photograph-like picture: a gradient with a little noise.
picgen::Image photo(int width, int height)
{
    // The grain adds 0 to 23 to each channel, so it only brightens, and the sum is capped before
    // it is narrowed to a byte: 250 with a grain value of 47 gives 250 + 23 = 273, stored as 255
    // instead of wrapping to 17.
    picgen::Image image = picgen::gradient(width, height);
    const picgen::Image grain = picgen::noise(width, height, 7);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i].r = uint8_t(std::min(255, image.pixels[i].r + grain.pixels[i].r % 24));
        image.pixels[i].g = uint8_t(std::min(255, image.pixels[i].g + grain.pixels[i].g % 24));
        image.pixels[i].b = uint8_t(std::min(255, image.pixels[i].b + grain.pixels[i].b % 24));
    }
    return image;
}

// A palette picture with flat areas, as drawn pictures have.
picgen::Indexed drawing(int width, int height)
{
    // The noise picture supplies the size and palette; the loop overwrites its indexes. Each 16 x
    // 16 block has one base value, to which (x * y) % 3 adds 0 to 2. At x = 35, y = 20 that is 2 +
    // 7 + 1 = 10. The mask wraps larger sums into the 256 palette entries.
    picgen::Indexed image = picgen::indexedNoise(width, height, 256, 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.index[size_t(y) * width + x] = uint8_t((x / 16 + y / 16 * 7 + (x * y) % 3) & 255);
    return image;
}

// Generates the pictures, writes them into folder and returns the cases in the order in which they
// are registered and printed.
std::vector<Case> writeCases(const QString &folder)
{
    using namespace picgen;
    std::vector<Case> cases;
    // Saves one encoded picture and records it as a case; a file that cannot be written ends the
    // program, so each recorded case has its file. Palette pictures pass 8 as the depth, the
    // others keep 24.
    auto add = [&](std::string name, Format format, const std::string &file, const Bytes &bytes, bool qt,
                   int16_t depth = 24) {
        const std::string path = (folder + "/" + QString::fromStdString(file)).toStdString();
        if (!save(path, bytes)) {
            fprintf(stderr, "cannot write %s\n", path.c_str());
            exit(1);
        }
        cases.push_back({std::move(name), format, path, qt, depth});
    };
    const Image vga = photo(640, 480), large = photo(2048, 1536), xga = photo(1024, 768);
    const Indexed xgaPalette = drawing(1024, 768), vgaPalette = drawing(640, 480);
    add("JPEG 640x480", Format::Jpeg, "small.jpg", writeJpeg(vga, {90, true}), true);
    add("JPEG 2048x1536", Format::Jpeg, "large.jpg", writeJpeg(large, {90, true}), true);
    add("PNG 1024x768 truecolour", Format::Png, "rgb.png", writePng(xga, {}), true);
    add("PNG 1024x768 palette", Format::Png, "palette.png", writePng(xgaPalette, {PngColour::Palette, 8}), true, 8);
    add("GIF 640x480 interlaced", Format::Gif, "interlaced.gif", writeGif({{vgaPalette}}, {0, 0, true}), true, 8);
    add("BMP 1024x768 24 bits", Format::Bmp, "rgb.bmp", writeBmp(xga, {40, 24}), true);
    add("BMP 1024x768 8 bits", Format::Bmp, "palette.bmp", writeBmp(xgaPalette, {40, 8}), true, 8);
    add("PCX 1024x768 8 bits", Format::Pcx, "palette.pcx", writePcx(xgaPalette, {1, 8}), false, 8);
    add("PCX 1024x768 24 bits", Format::Pcx, "rgb.pcx", writePcx(xga, {3, 8}), false);
    return cases;
}

// One decode by the library; false when it refused the file.
bool decodeOnce(const Library &lib, const Case &c)
{
    {
        // On success the caller owns both blocks and releases them with free, which also accepts a
        // palette left null.
        ImgBitmap *bitmap = nullptr;
        ImgPalette *palette = nullptr;
        const char *f = c.path.c_str();
        int16_t code = 0;
        switch (c.format) {
        case Format::Bmp: code = lib.bmp(f, c.depth, 0, &bitmap, &palette, nullptr, 0); break;
        case Format::Gif: code = lib.gif(f, c.depth, 0, &bitmap, &palette, nullptr, 0); break;
        case Format::Pcx: code = lib.pcx(f, c.depth, 0, &bitmap, &palette, nullptr, 0); break;
        case Format::Png: code = lib.png(f, c.depth, 0, &bitmap, &palette, nullptr, 0); break;
        // The JPEG call passes 24 outright and does not look at the case's depth.
        case Format::Jpeg: code = lib.jpg(f, 24, 1, 0, &bitmap, &palette, nullptr, 0); break;
        }
        if (code != IMG_DONE)
            return false;
        // Handing the first row to DoNotOptimize keeps the decoded result in use; it must come
        // before the bitmap is freed.
        benchmark::DoNotOptimize(bitmap->rows[0]);
        free(bitmap);
        free(palette);
        return true;
    }
}

// Makes a new reader for each decode, so opening the file is part of the time, as it is for the
// library, which is given a path too. A failed read yields a null image and so false.
bool decodeOnceWithQt(const Case &c)
{
    QImageReader reader(QString::fromStdString(c.path));
    const QImage image = reader.read();
    benchmark::DoNotOptimize(image.constBits());
    return !image.isNull();
}

void decodeWithLibrary(benchmark::State &state, const Library &lib, const Case &c)
{
    for (auto _ : state)
        if (!decodeOnce(lib, c)) {
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            state.SkipWithError("the library refused the file");
            break;
        }
}

void decodeWithQt(benchmark::State &state, const Case &c)
{
    for (auto _ : state)
        if (!decodeOnceWithQt(c)) {
            state.SkipWithError("QImageReader refused the file");
            break;
        }
}

} // namespace

// Writes the files, registers the benchmarks, runs them unless told not to, then measures again
// for the table. The temporary folder, lib and cases live to the end of main because both stages
// use them.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Removes the flags it recognises from argv and lowers argc, so the test for "--table-only"
    // sees what remains. That option counts only as the last argument.
    benchmark::Initialize(&argc, argv);
    QTemporaryDir folder;
    const Library lib = bind();
    const std::vector<Case> cases = writeCases(folder.path());
    for (const Case &c : cases) {
        // The lambdas hold references to lib and to an element of cases, and run later. The vector
        // must therefore be complete before this loop and not change after it, or the references
        // would dangle.
        benchmark::RegisterBenchmark((c.name + "/library").c_str(), [&lib, &c](benchmark::State &s) {
            decodeWithLibrary(s, lib, c);
        })->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
        if (c.qtReads)
            benchmark::RegisterBenchmark((c.name + "/Qt").c_str(), [&c](benchmark::State &s) { decodeWithQt(s, c); })
                ->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
    }
    // "--table-only" skips the Google Benchmark runs.
    if (!(argc > 1 && strcmp(argv[argc - 1], "--table-only") == 0))
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    printf("\n%-26s %12s %12s %8s   (interleaved; goal: ratio <= 1.0)\n", "median ms per decode", "library",
           "Qt", "ratio");
    for (const Case &c : cases) {
        // The position in runs decides the position in the result: the library is us[0], and Qt,
        // if it reads the format, us[1].
        std::vector<std::function<void()>> runs{[&] { decodeOnce(lib, c); }};
        if (c.qtReads)
            runs.push_back([&] { decodeOnceWithQt(c); });
        // The times are divided by 1000 to print milliseconds; the ratio needs no conversion. With
        // 8000 and 10000 the row shows 8.00, 10.00 and 0.80, and a ratio below 1 means that the
        // library was faster.
        const std::vector<double> us = bench::interleaved(runs, 11);
        if (c.qtReads)
            printf("%-26s %12.2f %12.2f %8.2f\n", c.name.c_str(), us[0] / 1000, us[1] / 1000, us[0] / us[1]);
        else
            printf("%-26s %12.2f %12s %8s\n", c.name.c_str(), us[0] / 1000, "-", "-");
    }
    return 0;
}
