// Settings text of any shape must parse without fault, and what the writer makes of
// it must parse again.

#include "storage/SettingsStore.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    orvela::SettingsStore store;
    store.LoadFromText(text);
    for (const auto& [key, value] : store.Entries()) {
        store.GetInt(key, 0);
        store.GetString(key, "");
    }
    store.LoadStringList("list");
    orvela::SettingsStore copy;
    copy.LoadFromText(store.SaveToText());
    return 0;
}
