#pragma once

#include "TextSettings.h"

#include "draw/DrawingOutput.h"
#include "draw/TextLines.h"
#include "font/FontNames.h"
#include "font/Result.h"

#include <QHash>
#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <memory>

class CFontList;
class CPrintModule;
class CSharedPrinter;
class CStrokeFont;
class CTextView;
class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPrinter;
class QSettings;
class QSplitter;

// The window where a person draws a text of their own: a text editor, the
// font and the text command's options beside it, the drawing updated as
// they type, and its figures and missing characters in the status bar.
// It exports the drawing (as `lumarint-fonts text` writes it with the same
// options, characters without a glyph left out), copies it, prints it and
// previews it (at its real size, or fitted to the page as the print
// dialog's placement says), and keeps its text, options and place in the
// program's settings. A window of its own, so that it can stand beside the
// sunburst, on another screen too.
class CTextWindow : public QMainWindow
{
    Q_OBJECT

public:
    using SettingsOpener = std::function<std::unique_ptr<QSettings>()>;

    // font is the program's collection, which must outlive the window, as
    // must printer; names are its fonts' names. Reads its settings
    // through openSettings, and writes them there as they change.
    CTextWindow(const CStrokeFont& font, CFontNames names, CSharedPrinter& printer, SettingsOpener openSettings,
                QWidget* parent = nullptr);
    ~CTextWindow() override;

    QAction* Action(int id) const { return m_actions.value(id); }
    CTextView* View() const { return m_pView; }
    QPlainTextEdit* Editor() const { return m_pEditor; }
    CFontList* FontList() const { return m_pFonts; }
    const CTextLines& Lines() const { return m_lines; }
    // The options as the window's controls set them.
    const TextWindowSettings& Options() const { return m_options; }
    // The status bar's messages: the characters left out, the figures.
    QString MissingText() const;
    QString FiguresText() const;
    // Whether the figures and the plotting order are those of the text
    // as it is, rather than still to be worked out.
    bool FiguresReady() const { return !m_figuresTimer.isActive(); }

    // The drawing as exported, printed and copied.
    Result<Drawing> ExportDrawing() const;
    // The bytes Export writes in format, as the text command writes them
    // to target with the window's options.
    Result<std::string> ExportBytes(Format format, const std::string& target) const;
    Status ExportTo(const QString& path, Format format);
    // The output options of an export in format to target.
    OutputOptions ExportOptions(Format format, const std::string& target) const;
    // The page of Print and Print Preview, on a painter begun on the
    // printer: the drawing at its real size from the printable area's top
    // left, or fitted to it.
    void PaintPage(QPainter& painter, bool fit) const;

    // Writes every setting now.
    void SaveSettings();
    // Puts the window beside other where the screen has room for it, when
    // it has no place of its own from the settings.
    void PlaceBeside(const QWidget& other);
    static constexpr int kNarrowest = 560; // logical pixels: a useful width

signals:
    // When the window is shown or closed.
    void OpenChanged(bool open);

public slots:
    void OnExport();
    void OnCopy();
    void OnPrint();
    void OnPrintPreview();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    QWidget* CreateOptions();
    void ShowOptions();
    void ReadOptions();
    void Relayout();
    void WorkOutFigures();
    void UpdateStatus();
    void UpdateZoomText();
    void PrintOn(CPrintModule& print, QPrinter& printer);
    TextStyle Style() const { return m_options.Style(m_names); }

    const CStrokeFont& m_font;
    CFontNames m_names;
    CSharedPrinter& m_printer;
    SettingsOpener m_openSettings;
    TextWindowSettings m_options;
    CTextLines m_lines;

    QHash<int, QAction*> m_actions;
    QSplitter* m_pSplitter = nullptr;
    QPlainTextEdit* m_pEditor = nullptr;
    CFontList* m_pFonts = nullptr;
    QDoubleSpinBox* m_pSize = nullptr;
    QDoubleSpinBox* m_pWidth = nullptr;
    QDoubleSpinBox* m_pAngle = nullptr;
    QComboBox* m_pAlign = nullptr;
    QDoubleSpinBox* m_pLineHeight = nullptr;
    QComboBox* m_pSpacing = nullptr;
    QComboBox* m_pUnit = nullptr;
    QCheckBox* m_pOptimize = nullptr;
    QLineEdit* m_pPenUp = nullptr;
    QLineEdit* m_pPenDown = nullptr;
    QDoubleSpinBox* m_pFeed = nullptr;
    CTextView* m_pView = nullptr;
    QLabel* m_pMissing = nullptr;
    QLabel* m_pFigures = nullptr;
    QLabel* m_pZoom = nullptr;

    // The figures and the plotting order take longer than a keystroke:
    // worked out once typing pauses.
    QTimer m_figuresTimer;
    QTimer m_saveTimer;
    bool m_showingOptions = false;
    bool m_placed = false; // where the settings put it, or beside the main window
    QString m_figuresText;
};
