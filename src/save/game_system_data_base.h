#pragma once

#include "engine/base/object.h"

/// The base of the records that the game systems save. Once marked, a record stays marked for the rest of its life.
class CGameSystemDataBase : public engine::Object {
public:
    virtual bool bNeedSave() const { return m_nSaveTag > 0; }
    void AddSaveTag() { m_nSaveTag = 1; }

protected:
    CGameSystemDataBase() = default;

private:
    int m_nSaveTag = 0;
};
