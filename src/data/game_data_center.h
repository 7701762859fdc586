#pragma once

#include <array>
#include <memory>

#include "data/config_type.h"

class CConfigLoaderBase;

/// The registry of the game's tables. Game code reaches rows through `Table` and `FindConfig` (config_loader.h).
class IGameDataCenter {
public:
    virtual ~IGameDataCenter() = default;

    /// Makes a loader for every table, loads them all and then lets each link its rows to the others'; true even when a
    /// table has failed, whose loader's `GetLoadFault` then says why. Release empties every slot.
    virtual bool Create() = 0;
    virtual void Release() = 0;
    /// Null for an empty slot.
    virtual CConfigLoaderBase* GetConfigLoader(eGameConfigType eType) const = 0;

    /// Null unless the slot holds a loader of that class.
    template <class TLoader>
    TLoader* GetConfigLoader(eGameConfigType eType) const {
        return dynamic_cast<TLoader*>(GetConfigLoader(eType));
    }
};

/// Owns one loader per table and loads them all, in slot order, when it is created.
class CGameDataCenter final : public IGameDataCenter {
public:
    CGameDataCenter();
    ~CGameDataCenter() override;

    bool Create() override;
    void Release() override;
    CConfigLoaderBase* GetConfigLoader(eGameConfigType eType) const override;
    using IGameDataCenter::GetConfigLoader;

private:
    std::array<std::unique_ptr<CConfigLoaderBase>, static_cast<std::size_t>(eGameConfigType::End)> m_arrayConfigLoaders;
};
