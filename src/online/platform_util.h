#pragma once

#include <memory>
#include <string>

/// The program that hosts the game on a platform that has one. As it stands it is the desktop's: it knows no account
/// service and takes the player for an adult. A call that fails throws.
class CPlatformHost {
public:
    static constexpr char kDefaultVersionName[] = "1.0.0";

    virtual ~CPlatformHost() = default;
    // What `CPlatformUtil` asks the host, each with the desktop's answer.
    virtual int GetAge() { return 18; }
    virtual bool IsHoliday() { return false; }
    virtual std::string GetBuildVersionName() { return kDefaultVersionName; }
    virtual bool CanShowContact_Service() { return false; }
    virtual bool CanShowJoinQQGroup() { return false; }
    virtual bool CanRequestComment() { return false; }
    virtual void ShowContact_Service() {}
    virtual void JoinQQGroup() {}
    virtual void RequestComment() {}
    virtual void RequestLogout() {}
};

/// The bridge to the host. When a call fails it answers 0, no or the default version, or does nothing.
struct CPlatformUtil {
    /// Takes the host that the calls go to from now on; the desktop's until set.
    static void SetHost(std::unique_ptr<CPlatformHost> pHost);

    /// In whole years.
    static int GetAge();
    /// Minors may play today.
    static bool IsHoliday();
    static std::string GetBuildVersionName();
    static bool CanShowContact_Service();
    static bool CanShowJoinQQGroup();
    /// The host has a store page on which the game can be rated.
    static bool CanRequestComment();
    static void ShowContact_Service();
    static void JoinQQGroup();
    /// Opens the store's rating page.
    static void RequestComment();
    static void RequestLogout();
};
