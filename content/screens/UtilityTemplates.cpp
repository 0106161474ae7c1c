// UI templates the screens create at run time: the flying coin, the match-level spark and the floating
// upgrade texts. Indexed by E_UTILITY_TYPE; the other slots belong to the drawing's templates.
#include "content/screens/ScreenKit.h"
#include "content/screens/Screens.h"
#include "game/core/Enums.h"

namespace content::screens {

namespace pal = palette;

std::vector<engine::Ref<engine::GameObject>> BuildUtilityTemplates() {
    std::vector<engine::Ref<engine::GameObject>> list(static_cast<size_t>(E_UTILITY_TYPE::COIN_PROP) + 1);
    auto put = [&](E_UTILITY_TYPE type, GameObject* o) { list[static_cast<size_t>(type)] = o; };

    put(E_UTILITY_TYPE::COIN,
        &Box("Coin", nullptr, {0, 0}, {56, 56}, pal::white, CoinSprite())->gameObject());
    put(E_UTILITY_TYPE::FEVER_CONDITION,
        &Box("FeverCondition", nullptr, {0, 0}, {40, 40}, pal::gold, CircleSprite())->gameObject());
    struct Floating {
        E_UTILITY_TYPE type;
        const char* text;
        Color color;
    };
    const Floating texts[] = {{E_UTILITY_TYPE::UPGRADE_ATK, "ATK UP!", pal::red},
                              {E_UTILITY_TYPE::UPGRADE_HP, "HP UP!", pal::green},
                              {E_UTILITY_TYPE::UPGRADE_INK, "INK UP!", pal::blue},
                              {E_UTILITY_TYPE::UPGRADE_OFFCOIN, "INCOME UP!", pal::gold}};
    for (const Floating& f : texts)
        put(f.type, &Label("UpgradeText", nullptr, {0, 0}, {400, 80}, f.text, 52, f.color)->gameObject());
    return list;
}

}  // namespace content::screens
