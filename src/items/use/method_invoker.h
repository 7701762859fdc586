#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Runs the effects that the material table names for using an item. The set is closed: a name outside it is a
/// table fault and is logged.
class CMethodInvoker {
public:
    /// The process's one invoker, made on first use; it keeps no state.
    static CMethodInvoker& Instance();

    /// Logs the fault and returns for an unknown name, a wrong number of parameters or an effect that throws.
    void CallMethod(std::string_view szFunc, const std::vector<std::string>& arrayParam);

    // The effects. Each acts on the player's own character; a parameter that is no integer makes it do nothing.
    void AddBuffCharacter(const std::string& szBuffID, const std::string& szPro);
    void AddHungryCharacter(const std::string& szValue);
    void AddMindCharacter(const std::string& szValue);
    void AddTalentLevelCharacter(const std::string& szTalentID, const std::string& szAddLevel);
    void UpgradeTalentCharacter(const std::string& szID, const std::string& szLevel);
    void UpgradeTalentLevelCharacter(const std::string& szID);
    void OpenUI_Letter(const std::string& szID);

    /// The names that the table may use.
    static std::vector<std::string_view> MethodNames();
};
