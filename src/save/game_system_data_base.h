#pragma once

#include <limits>

#include "engine/base/object.h"

/// The base of the records that the game systems save. Once marked, a record stays marked for the rest of its life.
class CGameSystemDataBase : public engine::Object {
public:
    virtual bool bNeedSave() const { return m_nSaveTag > 0; }
    /// Counts the changes; the count stops at its largest value rather than turning negative.
    void AddSaveTag() {
        if (m_nSaveTag < std::numeric_limits<int>::max()) ++m_nSaveTag;
    }

protected:
    CGameSystemDataBase() = default;

private:
    int m_nSaveTag = 0;
};
