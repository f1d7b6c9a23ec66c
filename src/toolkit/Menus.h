// Menus.h - menu items and popup menus.
#pragma once

#include <string>
#include <vector>

#include "toolkit/Classes.h"

namespace kes {

class TMenuItem : public TComponent {
    KES_CLASS(TMenuItem)
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& v) { caption_ = v; }
    // Setting it raises no click.
    bool Checked() const { return checked_; }
    void SetChecked(bool v) { checked_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    std::string BitmapName() const { return bitmapName_; }
    void SetBitmapName(const std::string& v) { bitmapName_ = v; }

    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int i) const { return items_[size_t(i)]; }
    void Add(TMenuItem* item);
    TMenuItem* Parent() const { return parent_; }

    // The user chose it.
    virtual void Click();
    TNotifyEvent OnClick;

private:
    std::string caption_;
    bool checked_ = false;
    bool visible_ = true;
    bool enabled_ = true;
    std::string bitmapName_;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
};

class TPopupMenu : public TComponent {
    KES_CLASS(TPopupMenu)
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;
    TMenuItem* Items() { return &root_; }
    // Shows the menu at a screen point; a chosen item's click runs after it has closed.
    void Popup(int x, int y);

private:
    TMenuItem root_{nullptr};
};

}  // namespace kes
