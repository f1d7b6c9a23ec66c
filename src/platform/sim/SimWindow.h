// SimWindow.h - top-level windows and the single-line edit of the simulated platform.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "platform/sim/SimSystem.h"

namespace kes::sim {

class SimProcess;

class SimWindow final : public plat::WindowPeer {
public:
    SimWindow(SimProcess& proc, const plat::WindowDesc& desc, plat::WindowEvents events);
    ~SimWindow() override;

    uint64_t Handle() const override { return id_; }
    void Show() override;
    void Hide() override;
    bool Visible() const override { return visible_; }
    plat::Rect Bounds() const override { return bounds_; }
    void SetBounds(const plat::Rect& r) override;
    plat::Point ClientOrigin() const override;
    void SetTopmost(bool on) override { topmost_ = on; }
    void SetCaption(const std::string& t) override { caption_ = t; }
    void SetColor(plat::Color c) override { color_ = c; }
    void SetFrame(const plat::WindowFrame& f) override { frame_ = f; }
    void SetMaximized(bool on) override;
    int Dpi() const override { return dpi_; }
    void Invalidate() override {
        ++paints_;
        Damage(kWholeClient);
    }
    void SetMouseCapture(bool on) override { captured_ = on; }
    void Focus() override;

    // The user's actions on this window. Mouse actions happen where the cursor is: they
    // move it to the point first.
    void MouseDown(int button, plat::Point client, bool doubleClick = false,
                   plat::Modifiers held = plat::Modifiers::None);
    void MouseMove(plat::Point client, plat::Modifiers held = plat::Modifiers::None);
    void MouseUp(int button, plat::Point client);
    void KeyUp(uint8_t vk);
    // A system close (close box, Alt+F4, another program's request).
    void CloseBySystem();
    void MoveByUser(const plat::Rect& r);
    // Moved to a monitor of another scaling (or its scaling changed); the system suggests
    // these outer bounds.
    void ChangeDpi(int dpi, const plat::Rect& suggested);
    // The system wants part of the client area again, as when a window that lay over it went
    // away: that part loses its picture, and the next paint asks for just that part.
    void Expose(const plat::Rect& client);

    bool topmost() const { return topmost_; }
    std::string caption() const { return caption_; }
    plat::Color color() const { return color_; }
    const plat::WindowFrame& frame() const { return frame_; }
    bool titleBar() const { return frame_.titleBar; }
    bool active() const;
    bool maximized() const { return maximized_; }
    // The constant opacity a layered window is drawn with; nullopt when not layered.
    std::optional<uint8_t> opacity() const { return layered_ ? std::optional<uint8_t>(alpha_) : std::nullopt; }
    bool layered() const { return layered_; }
    void SetLayered(bool on) { layered_ = on; }
    void SetAlpha(uint8_t a) { alpha_ = a; }
    int showCount() const { return shows_; }
    const plat::Picture* icon() const { return icon_ ? &*icon_ : nullptr; }
    const plat::WindowEvents& events() const { return events_; }
    bool captured() const { return captured_; }
    plat::Point ClientSize() const;
    // Shown later than the other, or topmost while the other is not.
    bool ZAbove(const SimWindow& other) const;
    // The part of the client area a paint is due for, if any; taking it clears the mark.
    std::optional<plat::Rect> TakeDirty();

private:
    static constexpr plat::Rect kWholeClient{0, 0, INT32_MAX, INT32_MAX};
    void Cover();
    void Damage(const plat::Rect& r);

    SimProcess& proc_;
    plat::WindowEvents events_;
    uint64_t id_;
    bool visible_ = false;
    plat::Rect bounds_;
    bool topmost_;
    std::string caption_;
    plat::Color color_;
    plat::WindowFrame frame_;
    bool maximized_;
    bool covering_ = false;  // maximized and shown: over every monitor
    plat::Rect normal_;      // the bounds to go back to from covering
    int dpi_;
    bool layered_ = false;
    uint8_t alpha_ = 255;
    int shows_ = 0;
    std::optional<plat::Picture> icon_;
    int paints_ = 0;
    std::optional<plat::Rect> dirty_;
    bool captured_ = false;
    int64_t z_ = 0;
};

// A native single-line edit as the user sees it: typing goes through the program's
// character filter; pasting does not.
class SimEdit final : public plat::EditPeer {
public:
    SimEdit(SimProcess& proc, uint64_t parent, const plat::EditDesc& desc, plat::EditEvents events);
    ~SimEdit() override;

    uint64_t Handle() const override { return id_; }
    void SetText(const std::string& text) override;
    std::string Text() const override { return text_; }
    int SelStart() const override { return selStart_; }
    int SelLength() const override { return selLength_; }
    void SetSel(int start, int length) override;
    void SetBounds(const plat::Rect& r) override { bounds_ = r; }
    void SetVisible(bool on) override { visible_ = on; }
    void Focus() override;
    void SetUnfocusedAlignment(plat::TextAlign a) override { alignment_ = a; }
    void Invalidate() override { ++paints_; }

    // The user: each character typed at the caret (8 is backspace), a paste, a click
    // that puts the caret somewhere, the focus leaving.
    void Type(const std::string& chars);
    void Paste(const std::string& text);
    void PlaceCaret(int pos);
    void Blur();

    bool focused() const;
    // The focus went elsewhere: the edit hears of it.
    void LoseFocus();
    int alignment() const { return int(alignment_); }
    int paints() const { return paints_; }
    plat::Rect bounds() const { return bounds_; }
    uint64_t parent() const { return parent_; }
    bool visible() const { return visible_; }
    const plat::FontDesc& font() const { return font_; }

private:
    void ReplaceSelection(const std::string& with);

    SimProcess& proc_;
    uint64_t id_;
    uint64_t parent_;
    plat::Rect bounds_;
    plat::FontDesc font_;
    plat::EditEvents events_;
    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
    bool visible_;
    plat::TextAlign alignment_;
    int paints_ = 0;
};

}  // namespace kes::sim
