/*
 * Times turning a downloaded list of configuration records from JSON text into typed records and
 * back. One text is built in memory and serves both directions: the read bench parses it on each
 * pass, while the write bench parses it once up front and then serializes the result over and
 * over. Both report their speed in records, not passes.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationJson.h"

namespace {

using QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig::FeatureConfigurationJson;

// A download-sized list: 20 levels of a 9-column layout plus one shop item per level.
std::string DownloadText() {
    std::string text = "[";
    for (int level = 1; level <= 20; ++level) {
        for (int column = 0; column < 9; ++column) {
            text += R"({"$type":"BattleFieldLayout","level":)" + std::to_string(level) +
                    R"(,"row1":0,"row2":1,"row3":1,"row4":1,"row5":2,"row6":1,"row7":1,"row8":3,"row9":0},)";
        }
        text += R"({"$type":"ShopContentConfigV2","Id":)" + std::to_string(level) +
                R"(,"SectionId":1,"Level":1,"ItemName":"Coins","ProductId":"-","ProductType":"Consumable","Availability":5,"AvailabilityPerDay":1,"Priority":2,"PriceType":"Coins","Price":120,"Cooldown":0,"Reward1Type":"Coins","Reward1Amount":100,"Reward2Type":"-","Reward2Amount":0,"Reward3Type":"","Reward3Amount":0},)";
    }
    // Each record ends with a comma, so the last one is overwritten to close the array. This
    // relies on at least one record having been added.
    text.back() = ']';
    return text;
}

void BM_ReadRecordList(benchmark::State& state) {
    const auto text = DownloadText();
    for (auto _ : state) {
        auto records = FeatureConfigurationJson::ReadList(std::string_view(text));
        benchmark::DoNotOptimize(records);
    }
    // 20 levels times (9 columns + 1 shop item) gives 200 records; change this number together
    // with the loops in DownloadText.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_ReadRecordList);

void BM_WriteRecordList(benchmark::State& state) {
    // Parsed outside the timed loop, so that only WriteList and dump are measured.
    const auto records = FeatureConfigurationJson::ReadList(std::string_view(DownloadText()));
    for (auto _ : state) {
        auto text = FeatureConfigurationJson::WriteList(records).dump();
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records.size()));
}
BENCHMARK(BM_WriteRecordList);

}  // namespace
