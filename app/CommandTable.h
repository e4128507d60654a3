#pragma once

#include <QKeySequence>
#include <QList>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;

// The main window's menu bar and shortcuts, as data: the main window
// builds its actions and menus from these tables once.
struct MenuItem
{
    const char* menu;  // the menu's title, with its mnemonic
    const char* text;  // null: a separator
    int id;            // the command
};

extern const MenuItem kMainMenu[];
extern const int kMainMenuSize;

// The menu item text of a command, or null when it has no menu item.
const char* MenuText(int id);

// Every keyboard shortcut of a command; the first is the one its menu
// item shows.
QList<QKeySequence> ShortcutsFor(int id);

// The text window's menu bar and shortcuts, in the same manner.
extern const MenuItem kTextWindowMenu[];
extern const int kTextWindowMenuSize;
QList<QKeySequence> TextWindowShortcutsFor(int id);

// The toolbar's entries in order; 0 is a separator.
extern const int kToolbarButtons[];
extern const int kToolbarButtonsSize;

// Fills bar with the menus of a table, in its order: each item the action
// actionOf gives for its command, a null text a separator; then(menu, id)
// is called after each item's action is added.
void BuildMenus(QMenuBar& bar, const MenuItem* items, int count, const std::function<QAction*(int)>& actionOf,
                const std::function<void(QMenu&, int)>& then = {});
