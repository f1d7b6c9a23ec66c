// Menus.h - menu items and popup menus.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "toolkit/Classes.h"

namespace kes {

class TPopupMenu;

class TMenuItem : public TComponent {
    KES_CLASS(TMenuItem)
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& v);
    // Setting it raises no click.
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    std::string BitmapName() const { return bitmapName_; }
    void SetBitmapName(const std::string& v);
    // Needed even where the desktop can show no menu (plat::MenuEntry::essential).
    bool Essential() const { return essential_; }
    void SetEssential(bool v);

    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int i) const { return items_[size_t(i)]; }
    void Add(TMenuItem* item);
    TMenuItem* Parent() const { return parent_; }

    // The user chose it.
    virtual void Click();
    TNotifyEvent OnClick;

private:
    friend class TPopupMenu;
    // What a menu shows of this item changed: its popup menu hears of it.
    void Changed();

    std::string caption_;
    bool checked_ = false;
    bool visible_ = true;
    bool enabled_ = true;
    bool essential_ = false;
    std::string bitmapName_;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    TPopupMenu* menu_ = nullptr;  // set on a popup menu's root item
};

class TPopupMenu : public TComponent {
    KES_CLASS(TPopupMenu)
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;
    TMenuItem* Items() { return &root_; }
    // Shows the menu at a screen point; a chosen item's click runs after it has closed.
    void Popup(int x, int y);
    // The entries the menu shows now, its visible items in order.
    std::vector<plat::MenuEntry> Entries() const;
    // The user chose the entry at this index of Entries(): the item's click, unless it is
    // disabled or gone.
    void Choose(int index);

    // One watcher (the tray icon showing this menu) hears of every change to what the menu
    // shows, and of the menu's end.
    void SetWatcher(std::function<void()> onChange, std::function<void()> onGone);

private:
    friend class TMenuItem;
    void ItemsChanged();
    std::vector<TMenuItem*> Shown() const;

    TMenuItem root_{nullptr};
    std::function<void()> onChange_;
    std::function<void()> onGone_;
};

}  // namespace kes
