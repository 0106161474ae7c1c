#include "game/combat/Player.h"

#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/data/TableData.h"
#include "game/drawing/DrawLine.h"
#include "game/drawing/SceneLookup.h"

void Player::SetPlayerData(int linkCount) {
    accLinkCount = linkCount;
    if (!FindSingleton<GameManager>()) return;
    GameManager* gm = GameManager::Instance();
    const UserInfo& info = gm->UserData();
    const E_WEAPON_BASE_TYPE type = weaponType;
    bool bonus = gm->stageData && gm->stageData->stageType == E_STAGE_TYPE::BOUNS;
    bool linked = gm->drawLine && gm->drawLine->IsWeaponBaseLink();
    if (bonus) {
        data.attack = Const::DEFUALT_ATTACK_DAMAGE;
    } else if (gm->IsWeaponSummon || linked) {
        data.attack = info.Attack(linkCount, type);
    } else {
        data.attack = 1;
    }
    data.maxHp = info.HP();
    data.hp = data.maxHp;
    data.moveSpeed = UserInfo::GetMoveSpeed(type) * Const::PLAYER_DEFULT_MOVE_SPEED *
                     info.GetSkinValue(E_SKIN_STAT_TYPE::SPEED);
    data.attackAfterDelay = UserInfo::GetAttackDelaySpeed(type) * Const::PLAYER_DEFAULT_AFTER_DELAY;
    data.attackSpeed = UserInfo::GetPlayerAttackSpeed(type);
}
