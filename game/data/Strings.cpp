/*
 * Keeps the text table and the current language for the whole process and picks the language at
 * start. Every reader goes through Loaded, which parses the table on first use, so no separate
 * loading call is needed. Text looks in the current language, then in English, and finally answers
 * with the key itself. Set is the one way to change the language that tells the listeners; Reset
 * and Use change it silently.
 */
#include "game/data/Strings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SettingsStore.h"

namespace strings {
namespace {

struct State {
    std::optional<StringTable> table;
    std::string language{kEnglish};
    std::set<std::string> reported;  // unknown keys already logged
    std::vector<std::pair<std::string, std::function<void()>>> onLanguageChange;  // by listener
};

State& Shared() {
    static State state;  // the table is content, the same for every engine of the process
    return state;
}

const StringTable& Loaded() {
    State& s = Shared();
    if (!s.table) {
        std::string error;
        std::optional<std::string> text = engine::Engine::Current().platform().LoadTextResource(kTablePath);
        if (text)
            s.table = StringTable::Parse(*text, error);
        else
            error = "cannot be read";
        // A table with a header and no rows stands in after a failure, so the error is logged
        // once, loading is not retried and Text answers with keys.
        if (!s.table) {
            engine::Log::Error("TEXT", std::string(kTablePath) + ": " + error);
            s.table = StringTable::Parse("key,en\n", error);
        }
    }
    return *s.table;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const StringTable& Table() {
    return Loaded();
}

const std::string& Text(std::string_view key) {
    const StringTable& table = Loaded();
    State& s = Shared();
    if (const std::string* cell = table.Find(key, s.language)) return *cell;
    if (const std::string* cell = table.Find(key, kEnglish)) return *cell;
    // The set logs each unknown key once and also owns the returned string; its nodes do not move,
    // so the reference outlives later inserts.
    auto [it, fresh] = s.reported.insert(std::string(key));
    if (fresh) engine::Log::Error("TEXT", "no text for the key " + engine::Log::Quote(key));
    return *it;
}

const std::string& Current() {
    return Shared().language;
}

bool Set(std::string_view code) {
    if (!Loaded().HasLanguage(code)) return false;
    State& s = Shared();
    // Choosing the current language again succeeds without calling the hooks; otherwise they run
    // after the change, so Text already answers in the new language.
    if (s.language == code) return true;
    s.language = std::string(code);
    for (const auto& [listener, hook] : s.onLanguageChange)
        if (hook) hook();
    return true;
}

void SetOnLanguageChange(std::string_view listener, std::function<void()> hook) {
    // A listener keeps its place; an empty hook stays as a place that calls nothing.
    auto& hooks = Shared().onLanguageChange;
    auto at = std::find_if(hooks.begin(), hooks.end(), [&](const auto& h) { return h.first == listener; });
    if (at == hooks.end()) at = hooks.emplace(hooks.end(), std::string(listener), nullptr);
    at->second = std::move(hook);
}

const std::vector<std::string>& Available() {
    return Loaded().languages();
}

const std::string& Next() {
    const std::vector<std::string>& all = Available();
    auto at = std::find(all.begin(), all.end(), Current());
    // Wraps from the last language to the first, and also starts there if the current one is not a
    // column. Parse refuses a header without languages, so front exists.
    if (at == all.end() || ++at == all.end()) return all.front();
    return *at;
}

std::string FromLocale(std::string_view locale) {
    // "ll_CC.charset@modifier" or "ll-CC": the language and the region, whatever the case.
    std::string name = Lower(locale.substr(0, locale.find_first_of(".@")));
    std::replace(name.begin(), name.end(), '_', '-');
    std::string language = name.substr(0, name.find('-'));
    // The size check matters for a bare "en": substr past the end would throw.
    std::string region = name.size() > language.size() ? name.substr(language.size() + 1) : "";
    if (language.empty() || language == "c" || language == "posix") return "";
    if (language == "pt") language = "pt-BR";  // the one Portuguese the table has
    if (language == "zh") {
        // Traditional Chinese readers are better served by English than by the simplified script.
        if (region == "tw" || region == "hk" || region == "mo" || region.rfind("hant", 0) == 0) return "";
        language = "zh-CN";
    }
    if (language == "in") language = "id";  // the older code some systems still report
    // Returns the table's own spelling, since Set compares case exactly: "pt_PT.UTF-8" ends as
    // "pt-BR".
    for (const std::string& code : Available())
        if (Lower(code) == Lower(language)) return code;
    return "";
}

std::string FromSystem() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides even if it names no usable language: LC_ALL=C hides
        // LANG=de_DE.
        if (value && *value) return FromLocale(value);
    }
    return "";
}

void ChooseAtStart(std::string_view forced) {
    if (!forced.empty()) {
        if (Set(forced)) return;
        engine::Log::Warning("TEXT",
                             "--lang " + engine::Log::Quote(forced) + " is not one of the table's languages");
    }
    // A saved code that is not a column makes Set return false, and the system locale is tried
    // next.
    if (Set(engine::Settings().GetString(kSettingsKey))) return;
    std::string system = FromSystem();
    if (!system.empty() && Set(system)) return;
    Set(kEnglish);
}

void Reset() {
    Shared().language = std::string(kEnglish);
}

void Use(std::optional<StringTable> table) {
    // Passing nullopt makes the next look-up load the resource again. References to cells of the
    // old table end here.
    Shared().table = std::move(table);
    Reset();
}

}  // namespace strings
