// Placeholder until the data layer lands.
#pragma once
#include <vector>

#include "game/core/Singleton.h"
#include "game/data/StageData.h"

class DataManager : public Singleton<DataManager> {
public:
    INKDUEL_COMPONENT(DataManager)
    void Init() {
        stages.assign(30, StageData{});
        for (int i = 0; i < 30; ++i) stages[static_cast<size_t>(i)].stageNo = i + 1;
    }
    int GetMaxStage() const { return static_cast<int>(stages.size()); }
    const StageData* GetStageData(int stageNo) const {
        return stageNo >= 1 && stageNo <= GetMaxStage() ? &stages[static_cast<size_t>(stageNo - 1)] : nullptr;
    }
    const StageData* GetInfiniteStageData(int stageNo) {
        infinite.stageNo = stageNo;
        return &infinite;
    }
    std::vector<StageData> stages;
    StageData infinite;
};
