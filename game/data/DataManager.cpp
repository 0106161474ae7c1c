#include "game/data/DataManager.h"

DataManager::DataManager()
    : tables_(std::make_shared<Tables>()), infiniteStages_(std::make_shared<std::map<int, StageData>>()) {}

void DataManager::Init() { LoadTable(); }
void DataManager::LoadTable() {}
const SkinData* DataManager::GetSkinData(int) const { return nullptr; }
const SkinObtainData* DataManager::GetSkinObtainData(int) const { return nullptr; }
std::vector<const SkinData*> DataManager::GetNotHaveSkinData(const UserInfo&) const { return {}; }
std::string DataManager::GetEnemyName(int) const { return {}; }
const AccessoryData* DataManager::GetAccessoryData(int) const { return nullptr; }
const AccessoryData* DataManager::GetAccessoryDataByIndex(int) const { return nullptr; }
const AccessoryData* DataManager::GetCurrentAccessoryData(int) const { return nullptr; }
const SummonWeaponData* DataManager::GetSummonWeaponData(E_SKETCH_TYPE) const { return nullptr; }
int DataManager::GetSummonWeaponId(E_SKETCH_TYPE) const { return 0; }
const SummonWeaponData* DataManager::GetSummonWeaponDataByIndex(int) const { return nullptr; }
E_SKETCH_TYPE DataManager::GetSummonWeaponSktechType(int) const { return E_SKETCH_TYPE::CAR; }
const StageData* DataManager::GetStageData(int) const { return nullptr; }
const StageData* DataManager::GetStageDataById(int) const { return nullptr; }
const StageData* DataManager::GetInfiniteStageData(int) { return nullptr; }
bool DataManager::IsGetSketchRewaed(int) const { return false; }
int DataManager::GetUpgradePrice(E_UPGRADE_TYPE, int) const { return 0; }
int DataManager::GetAttackValue(int) const { return 0; }
int DataManager::GetInkAmount(int) const { return 0; }
int DataManager::GetHP(int) const { return 0; }
const UpgradeData* DataManager::GetOffCoinData(int) const { return nullptr; }
