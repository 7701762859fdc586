/*
 * Sends each question or action to the one current host and turns a failure into a default answer.
 * The public calls all pass through Ask, so a host set with SetHost serves the next call at once.
 */
#include "online/platform_util.h"

#include "engine/base/globals.h"
#include "engine/base/log.h"

namespace {

struct sHostSlot {
    // Starting with the desktop's host lets calls work before SetHost; Ask does not test the
    // pointer, so it must never be null.
    std::unique_ptr<CPlatformHost> pHost = std::make_unique<CPlatformHost>();
};

template <class Result>
Result Ask(Result (CPlatformHost::*call)()) {
    try {
        return (*engine::Global<sHostSlot>().pHost.*call)();
    } catch (const std::exception& error) {
        engine::LogDebug("the host could not be asked: {}", error.what());
        // An empty Result is 0, false or an empty string; for the void calls it is simply nothing.
        return Result();
    }
}

}  // namespace

void CPlatformUtil::SetHost(std::unique_ptr<CPlatformHost> pHost) {
    engine::Global<sHostSlot>().pHost = std::move(pHost);
}

int CPlatformUtil::GetAge() {
    return Ask(&CPlatformHost::GetAge);
}

bool CPlatformUtil::IsHoliday() {
    return Ask(&CPlatformHost::IsHoliday);
}

std::string CPlatformUtil::GetBuildVersionName() {
    const std::string szName = Ask(&CPlatformHost::GetBuildVersionName);
    // An empty name, whether from a failed call or from the host itself, becomes "1.0.0".
    return szName.empty() ? CPlatformHost::kDefaultVersionName : szName;
}

bool CPlatformUtil::CanShowContact_Service() {
    return Ask(&CPlatformHost::CanShowContact_Service);
}

bool CPlatformUtil::CanShowJoinQQGroup() {
    return Ask(&CPlatformHost::CanShowJoinQQGroup);
}

bool CPlatformUtil::CanRequestComment() {
    return Ask(&CPlatformHost::CanRequestComment);
}

void CPlatformUtil::ShowContact_Service() {
    Ask(&CPlatformHost::ShowContact_Service);
}

void CPlatformUtil::JoinQQGroup() {
    Ask(&CPlatformHost::JoinQQGroup);
}

void CPlatformUtil::RequestComment() {
    Ask(&CPlatformHost::RequestComment);
}

void CPlatformUtil::RequestLogout() {
    Ask(&CPlatformHost::RequestLogout);
}
