/*
 * Holds the program's texts in a constant array and looks them up by number. The first lookup
 * copies the array into a hash, adds the recent-file entries, and keeps the hash for later calls.
 * LoadString returns a whole text, and StatusPrompt and ToolTipText cut their part out of what
 * LoadString returns. Changing a text therefore means changing the array alone, as long as the
 * order of its line-separated parts stays the same.
 */
#include "StringTable.h"

#include "CommandIds.h"

#include <QHash>

namespace {

// One row of the array. It holds a plain pointer to a string literal, which lives as long as the
// program, so nothing here owns or frees memory. The QString is made later, when Table() fills its
// hash.
struct Entry
{
    // Mostly a constant from cmd, in a few rows a bare number. It has to be unique in the array:
    // the hash keeps one text for each id, so a second row with the same id would replace the
    // first without any warning.
    int id;
    // Read as UTF-8. A command's row is "prompt\ntooltip", but in a message such as that of
    // cmd::OpenFailed the line break is just part of the text, and %1 and %2 are places for the
    // caller to fill. Such rows are meant for LoadString, since the other two functions would cut
    // them apart.
    const char* text;
};

// clang-format off
const Entry kStrings[] = {
    {cmd::kMainFrameResource,
     "Lumarint\n\nLumari\n\n\nLumarint.Document\nLumari Document"},
    {cmd::AppTitle, "Lumarint"},
    {cmd::IdleMessage, "Ready"},
    {cmd::FileNew, "Create a new document\nNew"},
    {cmd::FileOpen, "Open an existing document\nOpen"},
    {cmd::FileClose, "Close the active document\nClose"},
    {cmd::FileSave, "Save the active document\nSave"},
    {cmd::FileSaveAs, "Save the active document with a new name\nSave As"},
    {cmd::FilePageSetup, "Change the printing options\nPage Setup"},
    {cmd::FilePrintSetup, "Change the printer and printing options\nPrint Setup"},
    {cmd::FilePrint, "Print the active document\nPrint"},
    {cmd::FilePrintPreview, "Display full pages\nPrint Preview"},
    {cmd::EditClear, "Erase the selection\nErase"},
    {cmd::EditClearAll, "Erase everything\nErase All"},
    {cmd::EditCopy, "Copy the selection and put it on the Clipboard\nCopy"},
    {cmd::EditCut, "Cut the selection and put it on the Clipboard\nCut"},
    {cmd::EditFind, "Find the specified text\nFind"},
    {cmd::EditPaste, "Insert Clipboard contents\nPaste"},
    {cmd::EditRepeat, "Repeat the last action\nRepeat"},
    {cmd::EditReplace, "Replace specific text with different text\nReplace"},
    {cmd::EditSelectAll, "Select the entire document\nSelect All"},
    {cmd::EditUndo, "Undo the last action\nUndo"},
    {cmd::EditRedo, "Redo the previously undone action\nRedo"},
    {cmd::WindowSplit, "Split the active window into panes\nSplit"},
    {cmd::AppAbout, "Display program information, version number and copyright\nAbout"},
    {cmd::AppExit, "Quit the application; prompts to save documents\nExit"},
    {cmd::NextPane, "Switch to the next window pane\nNext Pane"},
    {cmd::PrevPane, "Switch back to the previous window pane\nPrevious Pane"},
    {cmd::IndicatorExt, "EXT"},
    {cmd::IndicatorCaps, "CAP"},
    {cmd::IndicatorNum, "NUM"},
    {cmd::IndicatorScroll, "SCRL"},
    {cmd::IndicatorOvr, "OVR"},
    {cmd::IndicatorRec, "REC"},
    {cmd::ViewToolbar, "Show or hide the toolbar\nToggle ToolBar"},
    {cmd::ViewStatusBar, "Show or hide the status bar\nToggle StatusBar"},
    {61184, "Change the window size"},
    {61185, "Change the window position"},
    {61186, "Reduce the window to an icon"},
    {61187, "Enlarge the window to full size"},
    {61188, "Switch to the next document window"},
    {61189, "Switch to the previous document window"},
    {61190, "Close the active window and prompts to save the documents"},
    {61202, "Restore the window to normal size"},
    {61203, "Activate Task List"},
    {cmd::PreviewClose, "Close print preview mode\nCancel Preview"},
    {cmd::ViewTextWindow, "Show or hide the window for drawing a text of your own\nText Window"},
    {cmd::TextExport, "Write the drawing to an SVG, PDF, PNG, HP-GL or G-code file\nExport"},
    {cmd::TextPrint, "Print the drawing\nPrint"},
    {cmd::TextPrintPreview, "Display the drawing on its page\nPrint Preview"},
    {cmd::TextClose, "Close the text window\nClose"},
    {cmd::TextCopy, "Put the drawing on the Clipboard as SVG and as an image\nCopy Drawing"},
    {cmd::TextZoomIn, "Show the drawing larger\nZoom In"},
    {cmd::TextZoomOut, "Show the drawing smaller\nZoom Out"},
    {cmd::TextActualSize, "Show the drawing at its real size\nActual Size"},
    {cmd::TextZoomToFit, "Show the whole drawing, as large as the view allows\nFit"},
    {cmd::TextShowTravel, "Show the pen-up moves, in plotting order\nShow Travel"},

    {cmd::DocUntitled, "Untitled"},
    {cmd::AllFilesFilter, "All Files (*)"},
    {cmd::OpenDialogTitle, "Open"},
    {cmd::SaveAsDialogTitle, "Save As"},
    {cmd::OpenFailed, "Cannot open the file %1.\n%2"},
    {cmd::SaveFailed, "Cannot save the file %1.\n%2"},
    {cmd::PrintFailed, "The printer could not be started."},
    {cmd::PrintModuleMissing, "Printing is not available: the print module %1 cannot be loaded.\n%2"},
    {cmd::CacheLockWait, "Waiting for another import or save of the font caches in %1 to finish.\n"
                         "The font data is saved as soon as it has; Cancel leaves it unsaved."},
    {cmd::AboutCaption, "About Lumarint"},
    {cmd::AboutVersion, "Lumarint Version 1.0"},
    {cmd::AboutNotice, "Copyright (C) 2026 Lumarint"},
    {cmd::AboutOk, "OK"},
    {cmd::ToolbarTitle, "Toolbar"},
    {cmd::CommandLineFile, "The document to open."},
    {cmd::CommandLineSummary, "Draws text in stroke fonts as a sunburst."},
    {cmd::CommandLineTooMany, "only one file can be opened"},
    {cmd::SaveEmptiesFile, "The file %1 is not empty.\n"
                           "The document holds no data, so saving it would empty the file.\n"
                           "Do you want to save it?"},
    {cmd::PrintPlacementTab, "Picture"},
    {cmd::PrintPlacementPixels, "&One unit per printer pixel, from the top left of the page"},
    {cmd::PrintPlacementFit, "&Fitted to the page, whole and centred"},
    {cmd::TextWindowTitle, "Text Window - Lumarint"},
    {cmd::TextFontLabel, "&Font:"},
    {cmd::TextSizeLabel, "&Size:"},
    {cmd::TextWidthLabel, "&Width:"},
    {cmd::TextWidthOfSize, "the size"},
    {cmd::TextAngleLabel, "&Angle:"},
    {cmd::TextAlignLabel, "A&lignment:"},
    {cmd::TextAlignLeft, "Left"},
    {cmd::TextAlignCenter, "Center"},
    {cmd::TextAlignRight, "Right"},
    {cmd::TextLineHeightLabel, "Line &height:"},
    {cmd::TextSpacingLabel, "S&pacing:"},
    {cmd::TextSpacingProportional, "Proportional"},
    {cmd::TextSpacingMono, "Mono"},
    {cmd::TextUnitLabel, "&Unit:"},
    {cmd::TextExportGroup, "Export"},
    {cmd::TextOptimizeLabel, "Plotting &order for SVG, PDF and PNG too"},
    {cmd::TextPenUpLabel, "G-code pen &up:"},
    {cmd::TextPenDownLabel, "G-code pen &down:"},
    {cmd::TextFeedLabel, "G-code f&eed:"},
    {cmd::TextFontName, "Font %1"},
    {cmd::TextFontNoGlyphs, "%1 has no glyphs in the caches"},
    {cmd::TextFigures, "%1 strokes, pen-down length %2, pen-up travel %3, %4 in plotting order"},
    {cmd::TextMoreMissing, " (and %1 more without a glyph)"},
    {cmd::TextExportTitle, "Export"},
    {cmd::TextExportFilters, "SVG (*.svg)\nPDF (*.pdf)\nPNG (*.png)\nHP-GL (*.hpgl *.plt)\nG-code (*.gcode *.nc)"},
    {cmd::TextExportFailed, "Cannot export to %1.\n%2"},
    {cmd::TextPlacementRealSize, "&At its real size, from the top left of the page"},
    {cmd::TextSample, "AaBbCcDd 0123"},
    {cmd::TextZoomPercent, "%1%"},
};
// clang-format on

const QHash<int, QString>& Table()
{
    // A static local is built once, at the first call, and C++ makes other threads wait until that
    // is done. As it is const from then on, lookups only read it.
    static const QHash<int, QString> table = [] {
        // The order matters when ids overlap: the recent-file loop runs after the array, so it
        // would replace a row whose id lies between FileMruFirst and FileMruLast. Both ends of
        // that range are included. Its text has no line break, so these entries have a status
        // prompt and an empty tooltip.
        QHash<int, QString> t;
        for (const Entry& e : kStrings)
            t.insert(e.id, QString::fromUtf8(e.text));
        // Every recent-file entry has the same prompt.
        for (int id = cmd::FileMruFirst; id <= cmd::FileMruLast; ++id)
            t.insert(id, QStringLiteral("Open this document"));
        return t;
    }();
    // The reference stays valid after the return because the hash is static, so callers avoid a
    // copy of the container.
    return table;
}

} // namespace

// Gives the text as stored, with line breaks and place markers still in it; filling in %1 is left
// to the caller.
QString LoadString(int id)
{
    // value() returns an empty QString for an id that is not in the hash and does not add the id,
    // so an unknown number is harmless to later lookups.
    return Table().value(id);
}

// Section 0 is what stands before the first line break. For cmd::FileNew, "Create a new
// document\nNew" gives "Create a new document". A text without a break is returned whole, so
// cmd::IdleMessage gives "Ready".
QString StatusPrompt(int id)
{
    return LoadString(id).section(QLatin1Char('\n'), 0, 0);
}

// Section 1 is what stands between the first line break and the second, or the end. For
// cmd::FileNew that is "New". It is empty when the text has no break, as with cmd::AppTitle, and
// also when two breaks follow each other, as in the text of cmd::kMainFrameResource.
QString ToolTipText(int id)
{
    return LoadString(id).section(QLatin1Char('\n'), 1, 1);
}
