// Strings: the texts of the screens in the player's language. The table (text/strings.csv in the content)
// is read on first use and kept for the process; a text the language lacks falls back to English.
// Texts with numbers carry "{0}" placeholders, so a language may put the number where it reads well.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextFormat.h"
#include "game/data/StringTable.h"

namespace strings {

inline constexpr std::string_view kEnglish = "en";
// The settings store's key for the player's choice.
inline constexpr std::string_view kSettingsKey = "language";
inline constexpr std::string_view kTablePath = "text/strings.csv";
// The rows of the texts the page draws itself (its overlays, in the browser's own fonts).
inline constexpr std::string_view kPageKeys = "page.";

// The current language's text for `key`; English when that cell is empty; the key itself when the table
// has no such row (reported once).
const std::string& Text(std::string_view key);
template <class... Args>
std::string Text(std::string_view key, const Args&... args) {
    return engine::Format(Text(key), args...);
}

const std::string& Current();
// False, changing nothing, when the table has no such language.
bool Set(std::string_view code);
// Runs `hook` after every Set that changes the language, so what draws or carries the texts can follow it
// (set from above: the content for the renderer, the page for its files). One hook per `listener`; a later
// one with the same name replaces it, an empty one silences it.
void SetOnLanguageChange(std::string_view listener, std::function<void()> hook);
// The table's languages, English first.
const std::vector<std::string>& Available();
// The language after the current one, wrapping round (the options row cycles through them).
const std::string& Next();
const StringTable& Table();

// The table's language for a locale name ("de_DE.UTF-8" -> "de", "pt_BR" -> "pt-BR", "zh-Hans" ->
// "zh-CN"); "" when the table has none that fits.
std::string FromLocale(std::string_view locale);
// The system's language: LC_ALL, LC_MESSAGES, then LANG (the first one set); "" when none fits.
std::string FromSystem();
// The language a run starts in: `forced` (--lang) when given, else the player's choice in the settings,
// else the system's, else English. A forced code the table lacks is reported and ignored.
void ChooseAtStart(std::string_view forced);
// English, as a launch has it before it chooses (the table stays read).
void Reset();
// `table` in place of the shipped file (tests of the lookup's rules); nullopt: the shipped file again.
void Use(std::optional<StringTable> table);

}  // namespace strings
