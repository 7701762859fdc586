#pragma once

#include <string>
#include <vector>

#include "data/language_mgr.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
class SpriteRenderer;
class Text;
}  // namespace engine

/// Lets one track colour all the sprites that are below its node when it is created.
class SpriteFaderGroup : public engine::Component {
public:
    /// The group itself counts as white, whatever its sprites are.
    engine::Color GetColor() const { return {}; }
    void SetColor(engine::Color color);

private:
    void OnCreated() override;

    std::vector<engine::Ref<engine::SpriteRenderer>> m_arraySpriteRenderer;
};

/// A caption of a cut-scene, sized to its text. Its children are hidden while it has nothing to say.
class CTimelineTranslateText : public engine::Component, public ILanguageChangeHandler {
public:
    static void Describe(engine::Schema<CTimelineTranslateText>& schema);

    void Refresh();
    void SetChildActive(bool bActive);
    void OnLanguageChange(LanguageEnum) override { Refresh(); }

    int m_nTranslateID = 0;
    bool m_bTypeAnimation = false;
    /// Characters per second.
    float m_fTypeSpeed = 20;
    float m_fLimitWidth = 9999;

private:
    void FitTo(const std::string& szString);
    void TypeIn(const std::string& szString);

    std::string m_szLastString;
    engine::Ref<engine::Text> m_pText;
};
