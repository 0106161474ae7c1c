#include "game/data/UserInfo.h"

UserInfo::UserInfo() = default;
void UserInfo::InitUserInfo() {}
void UserInfo::SaveData() {}
void UserInfo::SaveDelete() {}
std::filesystem::path UserInfo::GetSaveDataPath() const { return {}; }
UserInfo::UserData UserInfo::LoadUserData() { return {}; }
void UserInfo::AddCoin(int) {}
void UserInfo::SetFever(int) {}
void UserInfo::SetCurrentStage(int) {}
void UserInfo::ClearStage() {}
void UserInfo::SetCurrentTryCount(int) {}
void UserInfo::SetPowerDrawCount(int) {}
void UserInfo::SetStackDrawCount(int) {}
void UserInfo::SetStackBattleCount(int) {}
void UserInfo::SetBuySkinCount(int) {}
UserInfo::Clock::time_point UserInfo::LastLoginTime() const { return now(); }
void UserInfo::SetLastLoginTime() {}
void UserInfo::SetEquipSkin(E_PLAYER_TYPE) {}
bool UserInfo::HaveSkinCheck(int) const { return false; }
void UserInfo::AddSkin(int) {}
void UserInfo::AddSketch(int) {}
void UserInfo::AddNewSketch(int) {}
bool UserInfo::CheckNewSketch(int) { return false; }
void UserInfo::RemoveNewSketch(int) {}
int UserInfo::GetSketchIndex() const { return 0; }
int UserInfo::GetNextSketchIndex(int, bool) const { return 0; }
int UserInfo::GetUpgradeLevel(E_UPGRADE_TYPE) const { return 0; }
void UserInfo::SetUpgradeLevel(E_UPGRADE_TYPE, int) {}
void UserInfo::UpgradeLevel(E_UPGRADE_TYPE, int) {}
float UserInfo::GetPropFactor(int) { return 1; }
float UserInfo::GetWeaponFector(E_WEAPON_BASE_TYPE) { return 1; }
float UserInfo::GetPlayerAttackSpeed(E_WEAPON_BASE_TYPE) { return 1; }
float UserInfo::GetAttackSpeed(E_WEAPON_BASE_TYPE) { return 1; }
float UserInfo::GetMoveSpeed(E_WEAPON_BASE_TYPE) { return 1; }
float UserInfo::GetAttackDelaySpeed(E_WEAPON_BASE_TYPE) { return 1; }
float UserInfo::GetSkinValue(E_SKIN_STAT_TYPE) const { return 1; }
int UserInfo::Attack(int, E_WEAPON_BASE_TYPE) const { return 0; }
int UserInfo::HP() const { return 0; }
float UserInfo::Ink() const { return 0; }
std::string UserInfo::FormatVisitTime(Clock::time_point) { return {}; }
std::optional<UserInfo::Clock::time_point> UserInfo::ParseVisitTime(std::string_view) { return {}; }
void UserInfo::CalcOffCoin() {}
void UserInfo::AssetEvent(E_ASSET_TYPE, bool, int, int, E_ASSET_ACTION_TYPE, E_ITEM_TYPE, int) const {}
bool UserInfo::UsesMemory() const { return true; }
