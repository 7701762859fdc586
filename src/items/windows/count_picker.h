#pragma once

#include <memory>
#include <string>

#include "ui/ui_base.h"

namespace engine {
class Slider;
}

/// What the windows that ask "how many?" share: a count from 1 up to a maximum, minus and plus buttons that repeat
/// while held, and the count as a typed number. Each window says what its maximum is and draws the rest itself.
class CUICountPicker : public CUIBase_SecondWnd {
public:
    using CUIBase_SecondWnd::CUIBase_SecondWnd;

    /// One fewer, never below 1; nothing while the maximum is 0.
    void OnClickReduce();
    /// One more, never above the maximum.
    void OnClickAdd();
    /// Takes the typed count, brought into 1..maximum; text that is no number leaves the count and is put back.
    void OnInputFieldEndEditCallback(const std::string& szText);
    /// A whole value within 1..MaxNum becomes the count; any other leaves it.
    void OnSldierChangeCallback(float fValue);

    /// The count as it stands, before `ClampedNumber` brings it into range.
    int GetCurNumber() const { return m_nCurNumber; }

protected:
    /// The largest count of the record shown; 0 while there is none.
    virtual int MaxNum() const = 0;
    /// Draws the window for the current count.
    virtual void UpdateView() = 0;

    /// Binds "Bt_Reduce", "Bt_Add", "InputField_Num" and, where the window has one, "Slider_Number".
    void BindCountParts();
    /// The slider, where there is one, runs from 1 to the maximum.
    void SetSliderRange() const;
    /// Minus and plus, usable only when they can step, with their labels dimmed and "Img_Block" shown when not; the
    /// typed count and the slider.
    void ShowCountParts() const;
    /// The current count, brought into 1..MaxNum.
    int ClampedNumber() const;

    int m_nCurNumber = 0;

private:
    engine::Slider* Slider() const;
};

/// A count picker opened with a record of type TRecord, whose `nMaxNum` is the largest count.
template <class TRecord>
class CUICountPickerOf : public CUICountPicker {
public:
    using CUICountPicker::CUICountPicker;

protected:
    int MaxNum() const override { return m_pCurData ? m_pCurData->nMaxNum : 0; }
    void OnHideEnd() override { m_pCurData.reset(); }
    void OnRelease() override {
        m_pCurData.reset();
        m_nCurNumber = 0;
    }
    /// Keeps the record; none, or one that leaves nothing to pick, hides the window at once and answers nothing.
    bool KeepRecord(const engine::Any& pData) {
        m_pCurData = pData.Share<TRecord>();
        if (m_pCurData && m_pCurData->nMaxNum > 0) return true;
        m_pCurData.reset();
        Hide();
        return false;
    }

    std::shared_ptr<TRecord> m_pCurData;
};
