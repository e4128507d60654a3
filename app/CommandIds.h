#pragma once

// The program's command and string numbers. Commands keep the numbers the
// desktop's standard commands have always had, so the string table, the
// menus and the toolbar all meet on one key.
namespace cmd {
enum : int {
    AppTitle = 57344,      // the application title
    IdleMessage = 57345,   // the status bar's text when nothing is hovered

    FileNew = 57600,
    FileOpen = 57601,
    FileClose = 57602,
    FileSave = 57603,
    FileSaveAs = 57604,
    FilePageSetup = 57605,
    FilePrintSetup = 57606,
    FilePrint = 57607,
    FilePrintDirect = 57608,
    FilePrintPreview = 57609,
    FileMruFirst = 57616, // the recent-file entries, 16 numbers
    FileMruLast = 57631,

    EditClear = 57632,
    EditClearAll = 57633,
    EditCopy = 57634,
    EditCut = 57635,
    EditFind = 57636,
    EditPaste = 57637,
    EditRepeat = 57640,
    EditReplace = 57641,
    EditSelectAll = 57642,
    EditUndo = 57643,
    EditRedo = 57644,
    WindowSplit = 57653,

    AppAbout = 57664,
    AppExit = 57665,
    NextPane = 57680,
    PrevPane = 57681,

    IndicatorExt = 59136,
    IndicatorCaps = 59137,
    IndicatorNum = 59138,
    IndicatorScroll = 59139,
    IndicatorOvr = 59140,
    IndicatorRec = 59141,

    ViewToolbar = 59392,
    ViewStatusBar = 59393,

    PreviewClose = 61445,

    // The View menu's one command of the program's own, numbered where a
    // program's own commands begin.
    ViewTextWindow = 32771,

    // The text window's commands.
    TextExport = 32800,
    TextPrint,
    TextPrintPreview,
    TextClose,
    TextCopy,
    TextZoomIn,
    TextZoomOut,
    TextActualSize,
    TextZoomToFit,
    TextShowTravel,
};

// Texts of this program's own that have no command of their own.
enum : int {
    DocUntitled = 1,       // the name of a new document
    AllFilesFilter,        // the filter of the open and save dialogs
    OpenDialogTitle,
    SaveAsDialogTitle,
    OpenFailed,            // %1: the path
    SaveFailed,            // %1: the path
    PrintFailed,
    PrintModuleMissing,    // %1: the module's path, %2: why
    CacheLockWait,         // %1: the cache folder
    AboutCaption,
    AboutVersion,
    AboutNotice,
    AboutOk,
    ToolbarTitle,
    CommandLineFile,       // the command line's file argument
    CommandLineSummary,
    CommandLineTooMany,
    SaveEmptiesFile,       // %1: the path
    PrintPlacementTab,     // the print dialog's options tab
    PrintPlacementPixels,
    PrintPlacementFit,

    // The text window's texts.
    TextWindowTitle,
    TextFontLabel,
    TextSizeLabel,
    TextWidthLabel,
    TextWidthOfSize,       // the width's value when it is the size's
    TextAngleLabel,
    TextAlignLabel,
    TextAlignLeft,
    TextAlignCenter,
    TextAlignRight,
    TextLineHeightLabel,
    TextSpacingLabel,
    TextSpacingProportional,
    TextSpacingMono,
    TextUnitLabel,
    TextExportGroup,
    TextOptimizeLabel,
    TextPenUpLabel,
    TextPenDownLabel,
    TextFeedLabel,
    TextFontName,          // %1: the number, of a font with no name
    TextFontNoGlyphs,      // %1: the font's name
    TextFigures,           // %1 strokes, %2 pen-down length, %3 and %4 the pen-up travel in drawing and plotting order
    TextMoreMissing,       // %1: how many more characters are left out
    TextExportTitle,
    TextExportFilters,     // one a line, in the order of the formats
    TextExportFailed,      // %1: the path, %2: why
    TextPlacementRealSize, // where the print dialog and the preview put the text by default
    TextSample,            // the line drawn in each font of the list
    TextZoomPercent,       // %1: the zoom in per cent
};

// Resource 128 is the main window's: menu, shortcuts, toolbar and icon.
constexpr int kMainFrameResource = 128;
constexpr int kRecentFiles = 4;
} // namespace cmd
