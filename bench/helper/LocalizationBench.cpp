// Loading a language set as the game does at its first start: the four localization tables (UI and
// tutorial texts of EN and TR), 1,000 rows each, read from text resources and split into rows by the
// CSV reader. Target: the four tables in at most 5 ms.
//
// The rows are like the shipped ones, with a third column, quoted cells with commas, escaped
// quotes, line-break tags and, in the Turkish tables, Turkish letters; one row in ten has a number.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "localization/LocalizationData.h"
#include "platform/core/Log.h"
#include "platform/system/Resources.h"

namespace {

constexpr int kRows = 1000;

std::string Table(bool turkish, const char* kind) {
    std::string text = "CODE,CONTENT,NOTE\r\n";
    for (int i = 0; i < kRows; ++i) {
        const std::string n = std::to_string(i);
        text += std::string(kind) + "_" + n + ",";
        switch (i % 4) {
            case 0:
                text +=
                    turkish ? "Çubuğu eğmek için yukarı aşağı sürükle " + n : "Drag up and down to tilt " + n;
                break;
            case 1:
                text += turkish ? "\"Kazandın, çok güzel! Şimdi İleri\"" : "\"You win, well done! Next up\"";
                break;
            case 2:
                text += turkish ? "\"Gökyüzü \\\"mavi\\\"<br>ışık\"" : "\"The sky is \\\"blue\\\"<br>light\"";
                break;
            default:
                text += i % 10 == 3 ? "1,000" : (turkish ? "Sonraki seviye" : "Next level");
                break;
        }
        text += ",note " + n + "\r\n";
    }
    return text;
}

class TableFolder {
public:
    TableFolder() {
        namespace fs = std::filesystem;
        root_ = fs::temp_directory_path() / ("localization-bench-" + std::to_string(::getpid()));
        for (const char* language : {"EN", "TR"}) {
            fs::create_directories(root_ / "Localization" / language);
            const bool turkish = std::string(language) == "TR";
            for (const char* kind : {"UI", "Tutorial"})
                std::ofstream(root_ / "Localization" / language / (std::string(kind) + ".csv"),
                              std::ios::binary)
                    << Table(turkish, kind);
        }
        oldRoot_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(root_.string());
    }
    ~TableFolder() {
        Engine::Resources::SetRoot(oldRoot_);
        std::filesystem::remove_all(root_);
    }

private:
    std::filesystem::path root_;
    std::string oldRoot_;
};

void BM_LocalizationLoad(benchmark::State& state) {
    TableFolder folder;
    Engine::Log::SetConsoleEnabled(false);
    size_t rows = 0;
    for (auto _ : state) {
        LocalizationData english(GameLanguage::EN);
        LocalizationData turkish(GameLanguage::TR);
        rows = english.Table(LocalizedType::UI).Rows().size() +
               english.Table(LocalizedType::Tutorial).Rows().size() +
               turkish.Table(LocalizedType::UI).Rows().size() +
               turkish.Table(LocalizedType::Tutorial).Rows().size();
        benchmark::DoNotOptimize(rows);
    }
    if (rows != 4 * kRows) state.SkipWithError("the tables did not load whole");
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_LocalizationLoad)->Unit(benchmark::kMillisecond);

}  // namespace
