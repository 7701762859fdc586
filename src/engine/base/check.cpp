/*
 * Reports a failed SHELTER_CHECK; the false it returns becomes the macro's value, so the caller's
 * guard still acts.
 */
#include "engine/base/check.h"

#include "engine/base/log.h"

namespace engine::detail {

bool CheckFailed(const char* szCondition, std::source_location where) {
    LogError("Code fault: {} does not hold at {}:{} in {}", szCondition, where.file_name(), where.line(),
             where.function_name());
    return false;
}

}  // namespace engine::detail
