/*
 * Holds the menus, keys and toolbar order of the main window and the text window as constant
 * tables, joined by command number. ShortcutsFor and TextWindowShortcutsFor look keys up through
 * KeysOf, each in its own table, and MenuText finds the text of a main menu entry. BuildMenus
 * walks a menu table and fills a menu bar, getting the action for each number from its caller.
 */
#include "CommandTable.h"

#include "CommandIds.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// A command with several keys has several rows. The two windows need separate tables, since Ctrl+P
// is FilePrint in one and TextPrint in the other.
struct Accelerator
{
    QKeyCombination keys;
    int id;
};

// Alt+Backspace, Shift+Delete, Ctrl+Insert and Shift+Insert are the older
// keys of Undo, Cut, Copy and Paste; they follow the usual ones.
const Accelerator kAccelerators[] = {
    {Qt::CTRL | Qt::Key_N, cmd::FileNew},
    {Qt::CTRL | Qt::Key_O, cmd::FileOpen},
    {Qt::CTRL | Qt::Key_S, cmd::FileSave},
    {Qt::CTRL | Qt::Key_P, cmd::FilePrint},
    {Qt::CTRL | Qt::Key_Z, cmd::EditUndo},
    {Qt::CTRL | Qt::Key_X, cmd::EditCut},
    {Qt::CTRL | Qt::Key_C, cmd::EditCopy},
    {Qt::CTRL | Qt::Key_V, cmd::EditPaste},
    {Qt::ALT | Qt::Key_Backspace, cmd::EditUndo},
    {Qt::SHIFT | Qt::Key_Delete, cmd::EditCut},
    {Qt::CTRL | Qt::Key_Insert, cmd::EditCopy},
    {Qt::SHIFT | Qt::Key_Insert, cmd::EditPaste},
    {QKeyCombination(Qt::Key_F6), cmd::NextPane},
    {Qt::SHIFT | Qt::Key_F6, cmd::PrevPane},
};

// The text window's keys: the ones such commands usually have.
const Accelerator kTextWindowAccelerators[] = {
    {Qt::CTRL | Qt::Key_E, cmd::TextExport},
    {Qt::CTRL | Qt::Key_P, cmd::TextPrint},
    {Qt::CTRL | Qt::Key_W, cmd::TextClose},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_C, cmd::TextCopy},
    {Qt::CTRL | Qt::Key_Plus, cmd::TextZoomIn},
    {Qt::CTRL | Qt::Key_Equal, cmd::TextZoomIn},
    {Qt::CTRL | Qt::Key_Minus, cmd::TextZoomOut},
    {Qt::CTRL | Qt::Key_1, cmd::TextActualSize},
    {Qt::CTRL | Qt::Key_0, cmd::TextZoomToFit},
    {Qt::CTRL | Qt::Key_T, cmd::TextShowTravel},
};

// The keys come out in table order, so the upper row is a command's first key: EditCut gives
// Ctrl+X, then Shift+Delete. An id with no row gives an empty list.
template <size_t N>
QList<QKeySequence> KeysOf(const Accelerator (&table)[N], int id)
{
    QList<QKeySequence> keys;
    for (const Accelerator& a : table)
        if (a.id == id)
            keys.append(QKeySequence(a.keys));
    return keys;
}

} // namespace

// Rows of one menu must stand together, since BuildMenus compares a title only with the row
// before. A null text makes a separator.
const MenuItem kMainMenu[] = {
    {"&File", "&New", cmd::FileNew},
    {"&File", "&Open...", cmd::FileOpen},
    {"&File", "&Save", cmd::FileSave},
    {"&File", "Save &As...", cmd::FileSaveAs},
    {"&File", nullptr, 0},
    {"&File", "&Print...", cmd::FilePrint},
    {"&File", "Print Pre&view", cmd::FilePrintPreview},
    {"&File", "P&rint Setup...", cmd::FilePrintSetup},
    {"&File", nullptr, 0},
    {"&File", "Recent File", cmd::FileMruFirst},
    {"&File", nullptr, 0},
    {"&File", "E&xit", cmd::AppExit},
    {"&Edit", "&Undo", cmd::EditUndo},
    {"&Edit", nullptr, 0},
    {"&Edit", "Cu&t", cmd::EditCut},
    {"&Edit", "&Copy", cmd::EditCopy},
    {"&Edit", "&Paste", cmd::EditPaste},
    {"&View", "&Toolbar", cmd::ViewToolbar},
    {"&View", "&Status Bar", cmd::ViewStatusBar},
    {"&View", "Te&xt Window", cmd::ViewTextWindow},
    {"&Help", "&About Lumarint...", cmd::AppAbout},
};
const int kMainMenuSize = int(sizeof kMainMenu / sizeof kMainMenu[0]);

// The text comes with its mnemonic and dots, as "&Open..." for FileOpen. Null for an id the main
// menu lacks, the text window's among them.
const char* MenuText(int id)
{
    for (const MenuItem& item : kMainMenu)
        if (item.text && item.id == id)
            return item.text;
    return nullptr;
}

QList<QKeySequence> ShortcutsFor(int id)
{
    return KeysOf(kAccelerators, id);
}

const MenuItem kTextWindowMenu[] = {
    {"&File", "&Export...", cmd::TextExport},
    {"&File", nullptr, 0},
    {"&File", "&Print...", cmd::TextPrint},
    {"&File", "Print Pre&view", cmd::TextPrintPreview},
    {"&File", nullptr, 0},
    {"&File", "&Close", cmd::TextClose},
    {"&Edit", "&Copy Drawing", cmd::TextCopy},
    {"&View", "Zoom &In", cmd::TextZoomIn},
    {"&View", "Zoom &Out", cmd::TextZoomOut},
    {"&View", "&Actual Size", cmd::TextActualSize},
    {"&View", "&Fit", cmd::TextZoomToFit},
    {"&View", nullptr, 0},
    {"&View", "Show &Travel", cmd::TextShowTravel},
};
const int kTextWindowMenuSize = int(sizeof kTextWindowMenu / sizeof kTextWindowMenu[0]);

QList<QKeySequence> TextWindowShortcutsFor(int id)
{
    return KeysOf(kTextWindowAccelerators, id);
}

// Zeros part the commands into groups of three, three and two; kToolbarButtonsSize counts them
// too, 10 entries for 8 commands.
const int kToolbarButtons[] = {
    cmd::FileNew, cmd::FileOpen, cmd::FileSave, 0,
    cmd::EditCut, cmd::EditCopy, cmd::EditPaste, 0,
    cmd::FilePrint, cmd::AppAbout,
};
const int kToolbarButtonsSize = int(sizeof kToolbarButtons / sizeof kToolbarButtons[0]);

void BuildMenus(QMenuBar& bar, const MenuItem* items, int count, const std::function<QAction*(int)>& actionOf,
                const std::function<void(QMenu&, int)>& then)
{
    QMenu* menu = nullptr;
    const char* title = nullptr;
    for (int i = 0; i < count; ++i)
    {
        const MenuItem& item = items[i];
        // The first row opens a menu whatever its title, as title is still null, so menu is set
        // before it is used below.
        if (!title || qstrcmp(title, item.menu) != 0)
        {
            title = item.menu;
            menu = bar.addMenu(QString::fromUtf8(title));
        }
        if (!item.text)
        {
            menu->addSeparator();
            continue;
        }
        menu->addAction(actionOf(item.id));
        // then may be left empty, and calling an empty std::function throws. It runs before the
        // next row is read, so what it appends to the menu lands right after this entry.
        if (then)
            then(*menu, item.id);
    }
}
