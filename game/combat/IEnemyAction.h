// IEnemyAction: an enemy's decisions. The enemy advances it every physics step and tells it when one
// of its attacks has ended.
#pragma once

class IEnemyAction {
public:
    virtual ~IEnemyAction() = default;
    virtual void ActionUpdate() = 0;
    virtual void AttackCallBack() = 0;
};
