#include "CommandTable.h"

#include "CommandIds.h"

namespace {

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

} // namespace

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
    {"&Help", "&About Lumarint...", cmd::AppAbout},
};
const int kMainMenuSize = int(sizeof kMainMenu / sizeof kMainMenu[0]);

const char* MenuText(int id)
{
    for (const MenuItem& item : kMainMenu)
        if (item.text && item.id == id)
            return item.text;
    return nullptr;
}

QList<QKeySequence> ShortcutsFor(int id)
{
    QList<QKeySequence> keys;
    for (const Accelerator& a : kAccelerators)
        if (a.id == id)
            keys.append(QKeySequence(a.keys));
    return keys;
}

const int kToolbarButtons[] = {
    cmd::FileNew, cmd::FileOpen, cmd::FileSave, 0,
    cmd::EditCut, cmd::EditCopy, cmd::EditPaste, 0,
    cmd::FilePrint, cmd::AppAbout,
};
const int kToolbarButtonsSize = int(sizeof kToolbarButtons / sizeof kToolbarButtons[0]);
