// Speed of the storage layer: loading a skin picture, and loading and saving the
// settings file. Targets: a 320 x 100 JPEG picture with a transparency plane below
// 0.5 ms; a settings store of 2,000 keys loaded and saved below 2 ms each.

#include "storage/CipherFile.h"
#include "storage/ClpFile.h"
#include "storage/ClpWriter.h"
#include "storage/SettingsStore.h"
#include "storage/StorageKeys.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace orvela {
namespace {

// A skin-like picture: smooth shading with some edges, alpha fading at the border.
ClpSourceImage SkinLikeImage(int width, int height) {
    ClpSourceImage image{width, height, {}, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool stripe = (x / 40 + y / 25) % 2 == 0;
            image.bgr.push_back(std::uint8_t(80 + x * 150 / width));
            image.bgr.push_back(std::uint8_t(stripe ? 200 : 60 + y));
            image.bgr.push_back(std::uint8_t(40 + (x * y) % 90));
            int border = std::min({x, y, width - 1 - x, height - 1 - y});
            image.transparency.push_back(std::uint8_t(border >= 8 ? 0 : 255 - border * 32));
        }
    }
    return image;
}

std::string TemporaryPath(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string("orvela-bench-") + std::to_string(::getpid()) + "-" + name))
        .string();
}

void LoadJpegPictureWithTransparency(benchmark::State& state) {
    std::vector<ClpSourceImage> images{SkinLikeImage(320, 100)};
    auto bytes =
        EncodeClpFile(images, ClpWriteOptions{.jpeg_quality = 85, .sequences = {}}, PictureKey());
    std::string path = TemporaryPath("picture.clp");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
    for (auto _ : state) {
        auto file = LoadClpFile(path);
        benchmark::DoNotOptimize(file);
    }
    state.counters["file_bytes"] = double(bytes->size());
    std::filesystem::remove(path);
}
BENCHMARK(LoadJpegPictureWithTransparency)->Unit(benchmark::kMicrosecond);

SettingsStore StoreWithKeys(int key_count) {
    SettingsStore store;
    for (int index = 0; index < key_count; ++index) {
        std::string group = "Game.Options.Group" + std::to_string(index / 50);
        if (index % 3 == 0) {
            store.SetString(group + ".History_" + std::to_string(index),
                            "sin(30)*2^10+" + std::to_string(index) + "%");
        } else {
            store.SetInt(group + ".Value" + std::to_string(index), index * 37 - 5000);
        }
    }
    return store;
}

void LoadSettingsOf2000Keys(benchmark::State& state) {
    std::string path = TemporaryPath("save.dat");
    SaveSettingsFile(StoreWithKeys(2000), path);
    SettingsStore store;
    for (auto _ : state) {
        LoadSettingsFile(store, path);
        benchmark::DoNotOptimize(store);
    }
    state.counters["keys"] = double(store.Entries().size());
    state.counters["file_bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(LoadSettingsOf2000Keys)->Unit(benchmark::kMicrosecond);

// The whole save: text, cipher, and the atomic replacement with its flush to disk.
void SaveSettingsOf2000Keys(benchmark::State& state) {
    std::string path = TemporaryPath("save.dat");
    SettingsStore store = StoreWithKeys(2000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveSettingsFile(store, path));
    }
    std::filesystem::remove(path);
}
BENCHMARK(SaveSettingsOf2000Keys)->Unit(benchmark::kMicrosecond);

// The same without the disk: text and cipher only.
void EncodeSettingsOf2000Keys(benchmark::State& state) {
    SettingsStore store = StoreWithKeys(2000);
    for (auto _ : state) {
        auto bytes = EncodeCipheredText(store.SaveToText(), SettingsFileKey());
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(EncodeSettingsOf2000Keys)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace orvela
