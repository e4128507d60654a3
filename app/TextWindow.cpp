/*
 * Holds the person's text and drawing options in m_options and turns each change into a new
 * picture, new figures and, later, a write to the settings. A changed control runs ReadOptions,
 * which reads the controls into m_options and calls Relayout when the drawing is affected; that
 * updates the view at once and leaves the figures to a timer that fires when typing pauses.
 * Export, copy and print don't use the laid-out lines on screen but build their own drawing from
 * m_options through ExportDrawing. The constructor's order matters: settings are read before the
 * actions and controls that show them, and the first Relayout comes when the view, labels and
 * timers exist.
 */
#include "TextWindow.h"

#include "AppIcons.h"
#include "CommandIds.h"
#include "FileNames.h"
#include "CommandTable.h"
#include "FontList.h"
#include "PrintModule.h"
#include "SharedPrinter.h"
#include "StringTable.h"
#include "TextView.h"

#include "draw/GlyphStrokes.h"
#include "draw/OutputFiles.h"
#include "draw/TextDrawing.h"
#include "font/StrokeFont.h"
#include "qtrender/StrokePainting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPaintDevice>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The formats in the order of the export dialog's filters.
const Format kExportFormats[] = {Format::Svg, Format::Pdf, Format::Png, Format::Hpgl, Format::Gcode};

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

QString Length(double value, Unit unit)
{
    return QString::fromStdString(LengthText(value, unit));
}

// The box rounds to three decimals, so a setting of 12.3456 shows as 12.346 and ReadOptions takes
// that rounded value back. 0.001, the low end callers use for a value that must stay above zero,
// is the least it can hold.
QDoubleSpinBox* NumberBox(double low, double high, double step, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setRange(low, high);
    box->setDecimals(3);
    box->setSingleStep(step);
    return box;
}

// The order of texts is part of the meaning: ReadOptions casts the chosen index straight to the
// enum, and ShowOptions casts the enum back to an index.
QComboBox* ChoiceBox(std::initializer_list<int> texts, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    for (int id : texts)
        box->addItem(LoadString(id));
    return box;
}

QComboBox* ChoiceBox(const QStringList& texts, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->addItems(texts);
    return box;
}

} // namespace

// font and printer are kept as references, while names and the opener are moved into the window.
// The opener is called again for each save, so it must stay usable as long as the window does.
CTextWindow::CTextWindow(const CStrokeFont& font, CFontNames names, CSharedPrinter& printer,
                         SettingsOpener openSettings, QWidget* parent)
    : QMainWindow(parent)
    , m_font(font)
    , m_names(std::move(names))
    , m_printer(printer)
    , m_openSettings(std::move(openSettings))
{
    setObjectName(QStringLiteral("TextWindow"));
    setWindowTitle(LoadString(cmd::TextWindowTitle));
    setWindowIcon(AppIcon());
    // The program ends when its main window closes, whether this one is
    // open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    {
        // The settings object lives only for this block, so it is closed before the window goes
        // on; SaveSettings opens another.
        const std::unique_ptr<QSettings> settings = m_openSettings();
        m_options = TextWindowSettings::Read(*settings);
    }

    // The menus look their actions up by id, so the actions come first; they in turn read
    // showTravel from the settings just read.
    CreateActions();
    CreateMenus();

    m_pSplitter = new QSplitter(Qt::Horizontal, this);
    m_pSplitter->setObjectName(QStringLiteral("TextSplitter"));
    auto* side = new QWidget(m_pSplitter);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    m_pEditor = new QPlainTextEdit(side);
    m_pEditor->setObjectName(QStringLiteral("TextEditor"));
    sideLayout->addWidget(m_pEditor, 1);
    // One entry for each font number, empty where the font has no name, so that an entry's
    // position stays the font's number.
    QStringList listed;
    for (int n = 0; n < CStrokeFont::kFonts; ++n)
        listed << QString::fromStdString(m_names.Find(n) ? m_names.NameOf(n) : std::string());
    // Made before CreateOptions, which puts it into the form's first row and connects its signal.
    m_pFonts = new CFontList(m_font, listed, side);
    sideLayout->addWidget(CreateOptions());
    m_pView = new CTextView(m_pSplitter);
    // The order of these two gives the indices used below: 0 is the editor and options, 1 the
    // drawing. With stretch 0 and 1 a wider window gives its extra width to the drawing.
    m_pSplitter->addWidget(side);
    m_pSplitter->addWidget(m_pView);
    m_pSplitter->setStretchFactor(0, 0);
    m_pSplitter->setStretchFactor(1, 1);
    setCentralWidget(m_pSplitter);

    m_pMissing = new QLabel(this);
    m_pMissing->setObjectName(QStringLiteral("MissingText"));
    m_pFigures = new QLabel(this);
    m_pFigures->setObjectName(QStringLiteral("FiguresText"));
    m_pZoom = new QLabel(this);
    m_pZoom->setObjectName(QStringLiteral("ZoomText"));
    // The two messages share the bar, cut short rather than widening the
    // window; each whole in its tooltip.
    for (QLabel* label : {m_pMissing, m_pFigures})
    {
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        statusBar()->addWidget(label, 1);
    }
    m_pMissing->hide();
    statusBar()->addPermanentWidget(m_pZoom);

    // The editor is connected only after it is filled. The other controls were connected in
    // CreateOptions already, and m_showingOptions keeps them quiet meanwhile.
    ShowOptions();
    connect(m_pEditor, &QPlainTextEdit::textChanged, this, &CTextWindow::ReadOptions);
    connect(m_pView, &CTextView::ZoomChanged, this, &CTextWindow::UpdateZoomText);

    // Starting a running timer again restarts its wait, so keys pressed 100 ms apart keep putting
    // the figures off until 150 ms pass without a change. The save timer works the same way with a
    // full second.
    m_figuresTimer.setSingleShot(true);
    m_figuresTimer.setInterval(150);
    connect(&m_figuresTimer, &QTimer::timeout, this, &CTextWindow::WorkOutFigures);
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(1000);
    connect(&m_saveTimer, &QTimer::timeout, this, &CTextWindow::SaveSettings);

    // Geometry that is absent or can't be restored leaves m_placed false, which gives the window
    // the default size and lets PlaceBeside choose its position.
    m_placed = !m_options.geometry.isEmpty() && restoreGeometry(m_options.geometry);
    if (!m_placed)
    {
        // At most three quarters of the screen's free area each way: on 1280 by 720 the 1000 by
        // 640 becomes 960 by 540.
        QSize size(1000, 640);
        if (const QScreen* screen = this->screen())
            size = size.boundedTo(screen->availableGeometry().size() * 3 / 4);
        resize(size);
    }
    if (m_options.splitter.isEmpty() || !m_pSplitter->restoreState(m_options.splitter))
        m_pSplitter->setSizes({340, 660});
    // Last, as it uses the view, the status bar's labels and the figures timer.
    Relayout();
}

// The child widgets are deleted later, by the base class, so the splitter's state can still be
// read here.
CTextWindow::~CTextWindow()
{
    // Open or not, as it is when the program ends.
    SaveSettings();
}

// Moves the window once at most: a place restored from the settings or found by an earlier call is
// kept. The window may become narrower to fit, but not wider, and its height stays.
void CTextWindow::PlaceBeside(const QWidget& other)
{
    const QScreen* screen = other.screen();
    if (m_placed || !screen)
        return;
    // To the right of it, or else to the left, where the screen has room
    // for a window of a useful width.
    const QRect room = screen->availableGeometry();
    const QRect beside = other.frameGeometry();
    // The thickness of the window's own frame on each side. resize() counts without the frame and
    // move() with it, so both the free width and the position have to allow for it.
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    // QRect::right() is the last pixel inside, so the difference is the count of free pixels. With
    // a screen from 0 to 1919, the other window from 100 to 1099 and no frame, right is 820 and
    // left is 100; a window 1000 wide shrinks to 820 and starts at 1100.
    const int right = room.right() - beside.right() - frame.left() - frame.right();
    const int left = beside.left() - room.left() - frame.left() - frame.right();
    const int width = std::max(right, left);
    // Neither side is wide enough. m_placed stays false, so a later call can try again.
    if (width < std::max(kNarrowest, minimumSizeHint().width()))
        return;
    resize(std::min(this->width(), width), this->height());
    // x is the left edge inside the frame, and equal room on both sides goes to the right. On the
    // left the window's frame ends just before the other's begins.
    const int x = right >= left ? beside.right() + 1 + frame.left() : beside.left() - frame.right() - this->width();
    move(x - frame.left(), beside.top());
    m_placed = true;
}

// Makes an action for each menu entry that has a text, keyed by its id. An id connected below must
// have such an entry, since Action() gives null for one it doesn't know.
void CTextWindow::CreateActions()
{
    for (int i = 0; i < kTextWindowMenuSize; ++i)
    {
        const MenuItem& item = kTextWindowMenu[i];
        if (!item.text)
            continue;
        auto* action = new QAction(QString::fromUtf8(item.text), this);
        action->setObjectName(QStringLiteral("command%1").arg(item.id));
        action->setData(item.id);
        action->setStatusTip(StatusPrompt(item.id));
        action->setToolTip(ToolTipText(item.id));
        action->setShortcuts(TextWindowShortcutsFor(item.id));
        m_actions.insert(item.id, action);
    }
    // Takes member functions and lambdas alike, with the window as the context that ends the
    // connection. The lambdas read m_pView when triggered, as the view doesn't exist yet at this
    // point.
    const auto on = [this](int id, auto slot) { connect(Action(id), &QAction::triggered, this, slot); };
    on(cmd::TextExport, &CTextWindow::OnExport);
    on(cmd::TextPrint, &CTextWindow::OnPrint);
    on(cmd::TextPrintPreview, &CTextWindow::OnPrintPreview);
    on(cmd::TextClose, &QWidget::close);
    on(cmd::TextCopy, &CTextWindow::OnCopy);
    on(cmd::TextZoomIn, [this] { m_pView->ZoomBy(CTextView::kZoomStep); });
    // The reciprocal, 0.8, so that zooming out undoes one step in.
    on(cmd::TextZoomOut, [this] { m_pView->ZoomBy(1 / CTextView::kZoomStep); });
    on(cmd::TextActualSize, [this] { m_pView->SetZoom(1); });
    on(cmd::TextZoomToFit, [this] { m_pView->ZoomToFit(); });

    QAction* travel = Action(cmd::TextShowTravel);
    travel->setCheckable(true);
    // Set before the connection below, so that showing the stored choice doesn't start a save.
    travel->setChecked(m_options.showTravel);
    // When the figures are still due, the pending WorkOutFigures will read the new choice itself;
    // otherwise nothing else would update the view, so it runs now.
    connect(travel, &QAction::toggled, this, [this](bool on) {
        m_options.showTravel = on;
        m_saveTimer.start();
        if (FiguresReady())
            WorkOutFigures();
    });
}

void CTextWindow::CreateMenus()
{
    BuildMenus(*menuBar(), kTextWindowMenu, kTextWindowMenuSize, [this](int id) { return Action(id); });
}

// Builds the form and connects its controls, but leaves them without the settings' values, which
// ShowOptions fills in. The font list must exist already.
QWidget* CTextWindow::CreateOptions()
{
    auto* options = new QWidget(this);
    auto* layout = new QVBoxLayout(options);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_pSize = NumberBox(0.001, 1e6, 1, options);
    m_pWidth = NumberBox(0, 1e6, 1, options);
    // Qt shows this text in place of the box's minimum, so it stands for width 0 and the minimum
    // has to stay 0.
    m_pWidth->setSpecialValueText(LoadString(cmd::TextWidthOfSize));
    m_pAngle = NumberBox(-3600, 3600, 5, options);
    m_pAlign = ChoiceBox({cmd::TextAlignLeft, cmd::TextAlignCenter, cmd::TextAlignRight}, options);
    m_pLineHeight = NumberBox(-100, 100, 0.1, options);
    m_pSpacing = ChoiceBox({cmd::TextSpacingProportional, cmd::TextSpacingMono}, options);
    m_pUnit = ChoiceBox(QStringList{QStringLiteral("px"), QStringLiteral("mm"), QStringLiteral("in")}, options);
    form->addRow(LoadString(cmd::TextFontLabel), m_pFonts);
    form->addRow(LoadString(cmd::TextSizeLabel), m_pSize);
    form->addRow(LoadString(cmd::TextWidthLabel), m_pWidth);
    form->addRow(LoadString(cmd::TextAngleLabel), m_pAngle);
    form->addRow(LoadString(cmd::TextAlignLabel), m_pAlign);
    form->addRow(LoadString(cmd::TextLineHeightLabel), m_pLineHeight);
    form->addRow(LoadString(cmd::TextSpacingLabel), m_pSpacing);
    form->addRow(LoadString(cmd::TextUnitLabel), m_pUnit);

    auto* exportGroup = new QGroupBox(LoadString(cmd::TextExportGroup), options);
    auto* exportForm = new QFormLayout(exportGroup);
    m_pOptimize = new QCheckBox(LoadString(cmd::TextOptimizeLabel), exportGroup);
    m_pPenUp = new QLineEdit(exportGroup);
    m_pPenDown = new QLineEdit(exportGroup);
    // An empty line shows the default greyed out, and ReadOptions takes an empty line as that same
    // default.
    m_pPenUp->setPlaceholderText(QString::fromStdString(GcodeSettings().penUp));
    m_pPenDown->setPlaceholderText(QString::fromStdString(GcodeSettings().penDown));
    m_pFeed = NumberBox(0.001, 1e6, 100, exportGroup);
    exportForm->addRow(m_pOptimize);
    exportForm->addRow(LoadString(cmd::TextPenUpLabel), m_pPenUp);
    exportForm->addRow(LoadString(cmd::TextPenDownLabel), m_pPenDown);
    exportForm->addRow(LoadString(cmd::TextFeedLabel), m_pFeed);
    layout->addWidget(exportGroup);

    // The two arrays go by position: a control added to widgets needs its name at the same place
    // here.
    const QString names[] = {"FontList", "Size", "Width", "Angle", "Align", "LineHeight", "Spacing", "Unit",
                             "Optimize", "PenUp", "PenDown", "Feed"};
    QWidget* const widgets[] = {m_pFonts, m_pSize, m_pWidth, m_pAngle, m_pAlign, m_pLineHeight,
                                m_pSpacing, m_pUnit, m_pOptimize, m_pPenUp, m_pPenDown, m_pFeed};
    for (size_t i = 0; i < std::size(widgets); ++i)
        widgets[i]->setObjectName(names[i]);

    connect(m_pFonts, &CFontList::FontChosen, this, &CTextWindow::ReadOptions);
    for (QDoubleSpinBox* box : {m_pSize, m_pWidth, m_pAngle, m_pLineHeight, m_pFeed})
        connect(box, &QDoubleSpinBox::valueChanged, this, &CTextWindow::ReadOptions);
    for (QComboBox* box : {m_pAlign, m_pSpacing, m_pUnit})
        connect(box, &QComboBox::currentIndexChanged, this, &CTextWindow::ReadOptions);
    connect(m_pOptimize, &QCheckBox::toggled, this, &CTextWindow::ReadOptions);
    for (QLineEdit* edit : {m_pPenUp, m_pPenDown})
        connect(edit, &QLineEdit::textChanged, this, &CTextWindow::ReadOptions);
    return options;
}

// Fills the controls from m_options. The flag is needed because each setter may signal a change:
// without it the first one would run ReadOptions, which reads all the controls and would overwrite
// the stored options with values not yet filled in.
void CTextWindow::ShowOptions()
{
    m_showingOptions = true;
    m_pEditor->setPlainText(m_options.text);
    if (!m_pFonts->ChooseFont(m_options.font))
        m_pFonts->ChooseFont(0);
    m_pSize->setValue(m_options.size);
    m_pWidth->setValue(m_options.width);
    m_pAngle->setValue(m_options.angle);
    m_pAlign->setCurrentIndex(int(m_options.align));
    m_pLineHeight->setValue(m_options.lineHeight);
    m_pSpacing->setCurrentIndex(int(m_options.spacing));
    m_pUnit->setCurrentIndex(int(m_options.unit));
    m_pOptimize->setChecked(m_options.optimize);
    m_pPenUp->setText(QString::fromStdString(m_options.gcode.penUp));
    m_pPenDown->setText(QString::fromStdString(m_options.gcode.penDown));
    m_pFeed->setValue(m_options.gcode.feed);
    m_showingOptions = false;
}

// Reads all the controls whichever one changed, then compares with the values before to decide
// whether to lay out again. Does nothing while ShowOptions is filling them.
void CTextWindow::ReadOptions()
{
    if (m_showingOptions)
        return;
    TextWindowSettings& o = m_options;
    // Copies, taken before o is written to: Style() is worked out from m_options, which o refers
    // to.
    const TextStyle before = Style();
    const Unit unitBefore = o.unit;
    const QString textBefore = o.text;
    o.text = m_pEditor->toPlainText();
    o.font = m_pFonts->CurrentFont();
    o.size = m_pSize->value();
    o.width = m_pWidth->value();
    o.angle = m_pAngle->value();
    o.align = Align(m_pAlign->currentIndex());
    o.lineHeight = m_pLineHeight->value();
    o.spacing = Spacing(m_pSpacing->currentIndex());
    o.unit = Unit(m_pUnit->currentIndex());
    o.optimize = m_pOptimize->isChecked();
    // An empty line is the default, as the tool takes no empty value.
    const GcodeSettings defaults;
    o.gcode.penUp = m_pPenUp->text().isEmpty() ? defaults.penUp : Utf8(m_pPenUp->text());
    o.gcode.penDown = m_pPenDown->text().isEmpty() ? defaults.penDown : Utf8(m_pPenDown->text());
    o.gcode.feed = m_pFeed->value();
    // Started for the export options too, which are stored though they need no new layout.
    m_saveTimer.start();
    // The export options change nothing that is drawn.
    if (Style() != before || o.unit != unitBefore || o.text != textBefore)
        Relayout();
}

// Lays the text out from m_options and shows it at once. Until the timer fires FiguresReady() is
// false and the status bar keeps the previous figures, which avoids flicker while typing.
void CTextWindow::Relayout()
{
    const QByteArray text = m_options.text.toUtf8();
    m_lines.Update(m_font, Style(), m_options.unit, std::string_view(text.constData(), size_t(text.size())));
    // The old pen-up moves belong to the previous drawing, so they go before the new lines are
    // shown.
    m_pView->SetTravel({});
    // The view keeps this pointer. m_lines is a member updated in place, so the address stays good
    // for as long as the window.
    m_pView->SetLines(&m_lines);
    m_figuresTimer.start();
    UpdateStatus();
    UpdateZoomText();
}

// Works out the figures and the pen-up moves from a freshly built drawing. If that fails, both end
// up empty, so nothing of an earlier text remains.
void CTextWindow::WorkOutFigures()
{
    // Makes FiguresReady() true however this was called, and saves a second run.
    m_figuresTimer.stop();
    m_figuresText.clear();
    std::vector<Stroke> travel;
    if (Result<Drawing> drawing = ExportDrawing())
    {
        // In plotting order from the plotter's origin, as the plotter
        // formats draw it.
        OutputOptions options;
        // Set whatever the person's own optimize option says, since the figures give the travel
        // both as drawn and in plotting order.
        options.optimize = true;
        options.figures = true;
        const DrawingFigures figures = PrepareDrawing(*drawing, options);
        // The pen starts at the area's bottom left. Each stroke adds one move, from where the pen
        // stopped to the stroke's first point, so a stroke needs at least one point. From (0,10),
        // strokes (2,3) to (5,3) and (6,4) to (8,4) give the moves (0,10) to (2,3) and (5,3) to
        // (6,4); there is no move back at the end.
        DrawPoint at{drawing->area.left, drawing->area.Bottom()};
        for (const Stroke& stroke : AllStrokes(*drawing))
        {
            travel.push_back({at, stroke.front()});
            at = stroke.back();
        }
        const Unit unit = drawing->unit;
        // The count fills the lowest-numbered place in the text and the three lengths the next
        // three, in this order.
        m_figuresText = LoadString(cmd::TextFigures)
                            .arg(figures.strokes)
                            .arg(Length(figures.penDown, unit), Length(figures.travel, unit),
                                 Length(figures.orderedTravel, unit));
    }
    // Hiding the moves still keeps the figures; the empty list clears what the view showed.
    m_pView->SetTravel(m_options.showTravel ? std::move(travel) : std::vector<Stroke>());
    UpdateStatus();
}

// Shows one message, the most general first: a font without glyphs, then a failed layout, then
// missing characters. The later ones would only repeat what an earlier one explains.
void CTextWindow::UpdateStatus()
{
    QString missing;
    if (!m_pFonts->HasGlyphs(m_options.font))
        missing = LoadString(cmd::TextFontNoGlyphs).arg(QString::fromStdString(m_names.Label(m_options.font)));
    else if (const Status laid = m_lines.Laid(); !laid)
        missing = QString::fromStdString(laid.Message());
    else
    {
        // Counts the entries of all lines but keeps only the first one's message: with three
        // missing, that message is followed by the text for 2 more.
        size_t count = 0;
        for (const CTextLines::Line& line : m_lines.Lines())
            for (const MissingCharacter& character : line.missing)
                if (count++ == 0)
                    missing = QString::fromStdString(character.message);
        if (count > 1)
            missing += LoadString(cmd::TextMoreMissing).arg(count - 1);
    }
    m_pMissing->setText(missing);
    m_pMissing->setToolTip(missing);
    // Hidden when there is nothing to say, which leaves its share of the bar to the figures.
    m_pMissing->setVisible(!missing.isEmpty());
    m_pFigures->setText(m_figuresText);
    m_pFigures->setToolTip(m_figuresText);
}

void CTextWindow::UpdateZoomText()
{
    // Two decimals below 10%, where whole numbers would be too coarse: the least zoom, 1/4096,
    // reads 0.02 instead of 0, while 1.25 reads 125.
    m_pZoom->setText(LoadString(cmd::TextZoomPercent).arg(m_pView->Zoom() * 100, 0, 'f', m_pView->Zoom() < 0.1 ? 2 : 0));
}

QString CTextWindow::MissingText() const
{
    return m_pMissing->text();
}

// While FiguresReady() is false this can still be the text for the drawing before the last change.
QString CTextWindow::FiguresText() const
{
    return m_pFigures->text();
}

// Builds the drawing anew from m_options on each call, so it waits for no timer. The font is
// checked first so that the error can name it.
Result<Drawing> CTextWindow::ExportDrawing() const
{
    if (!FontHasGlyphs(m_font, m_options.font))
        return Failed(m_names.Label(m_options.font) + " has no glyphs in the caches");
    return TextDrawing(m_font, Style(), m_options.unit, Utf8(m_options.text));
}

OutputOptions CTextWindow::ExportOptions(Format format, const std::string& target) const
{
    OutputOptions options;
    options.target = target;
    options.format = format;
    options.optimize = m_options.optimize;
    options.gcode = m_options.gcode;
    return options;
}

// Encodes in memory; target is only passed on in the options.
Result<std::string> CTextWindow::ExportBytes(Format format, const std::string& target) const
{
    Result<Drawing> drawing = ExportDrawing();
    if (!drawing)
        return drawing.Error();
    // Takes the drawing over by move. The encoder gets a pointer to it, so held has to live until
    // the call returns.
    const CHeldDrawing held(std::move(drawing).Value());
    return EncodeDocument({&held}, ExportOptions(format, target));
}

Status CTextWindow::ExportTo(const QString& path, Format format)
{
    // Through the tool's writers to the file as the tool writes it: the
    // same bytes, and the same handling of links, devices and the rest.
    Result<Drawing> drawing = ExportDrawing();
    if (!drawing)
        return drawing.Error();
    const CHeldDrawing held(std::move(drawing).Value());
    const Result<std::vector<DrawingFigures>> written =
        ExportDrawings({&held}, ExportOptions(format, QFile::encodeName(path).toStdString()));
    // The figures that come back aren't used here, only whether the writing succeeded.
    if (!written)
        return written.Error();
    return Done();
}

void CTextWindow::OnExport()
{
    QFileDialog dialog(this, LoadString(cmd::TextExportTitle));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // One filter a line, in the order of kExportFormats and no more of them than it has, because
    // the chosen filter's position picks the format.
    const QStringList filters = LoadString(cmd::TextExportFilters).split(QLatin1Char('\n'));
    dialog.setNameFilters(filters);
    // A name without an extension gets the chosen format's.
    const auto suffixOf = [](const QString& filter) {
        // Takes what follows the first "*." up to a space or a closing bracket: "Name (*.abc
        // *.de)" gives "abc".
        return filter.section(QStringLiteral("*."), 1, 1).section(QRegularExpression(QStringLiteral("[ )]")), 0, 0);
    };
    // filterSelected comes only when the person picks a filter, so the first one's suffix is set
    // by hand.
    dialog.setDefaultSuffix(suffixOf(filters.constFirst()));
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog, suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // A filter that isn't found gives -1, which max turns into 0, the first format.
    Format format = kExportFormats[std::max(0, int(filters.indexOf(dialog.selectedNameFilter())))];
    // format goes in holding the filter's choice and may be replaced by the one the name's
    // extension calls for. The call's own result isn't needed.
    FormatOfExtension(QFile::encodeName(path).toStdString(), format);
    if (const Status exported = ExportTo(path, format); !exported)
        QMessageBox::warning(this, LoadString(cmd::AppTitle),
                             LoadString(cmd::TextExportFailed)
                                 .arg(ShownFileName(QDir::toNativeSeparators(path)),
                                      QString::fromStdString(exported.Message())));
}

// Puts the drawing on the clipboard in two forms, so that a program can take the vector or the
// pixel one. Both are made before the clipboard is touched: if either fails, its old contents
// stay.
void CTextWindow::OnCopy()
{
    const Result<std::string> svg = ExportBytes(Format::Svg, "-");
    const Result<std::string> png = ExportBytes(Format::Png, "-");
    if (!svg || !png)
        return;
    // Has no parent and isn't deleted here, because setMimeData gives it to the clipboard.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), QByteArray::fromStdString(*svg));
    data->setImageData(QImage::fromData(QByteArray::fromStdString(*png), "PNG"));
    QApplication::clipboard()->setMimeData(data);
}

// Draws nothing when the drawing can't be built or the painter has no device, which leaves the
// page blank.
void CTextWindow::PaintPage(QPainter& painter, bool fit) const
{
    const Result<Drawing> drawing = ExportDrawing();
    const QPaintDevice* device = painter.device();
    if (!drawing || !device)
        return;
    // The page's size and its dots per inch both come from the painter's device, so the placement
    // is in that device's own pixels.
    const StrokePlacement placement = PlaceOnPage(drawing->area, drawing->unit, QSizeF(device->width(), device->height()),
                                                  device->logicalDpiX(), fit);
    PaintDrawing(painter, *drawing, placement);
}

// Shared by Print and Print Preview. The placement is read on each call, so a preview that asks
// for its page again follows a changed choice. Only a print that didn't start is reported.
void CTextWindow::PrintOn(CPrintModule& print, QPrinter& printer)
{
    const bool fit = print.PagePlacement() == CPrintModule::Placement::FitToPage;
    if (print.PrintPage(printer, [this, fit](QPainter& painter) { PaintPage(painter, fit); }) ==
        CPrintModule::PageResult::NotStarted)
        QMessageBox::warning(this, LoadString(cmd::AppTitle), LoadString(cmd::PrintFailed));
}

void CTextWindow::OnPrint()
{
    // Without a print module the command does nothing more here, and a dialog that isn't accepted
    // prints nothing.
    CPrintModule* print = m_printer.Module(this);
    if (print && print->ExecPrintDialog(this, LoadString(cmd::TextPlacementRealSize)))
        PrintOn(*print, print->Printer());
}

void CTextWindow::OnPrintPreview()
{
    if (CPrintModule* print = m_printer.Module(this))
        print->ExecPrintPreview(
            this, [this, print](QPrinter& printer) { PrintOn(*print, printer); }, LoadString(cmd::TextPlacementRealSize));
}

// Stops the timer first, as this write covers what it was waiting for. The window's and the
// splitter's places are collected only here: moving or resizing starts no save, so they are stored
// with the next one, at the latest when the window is destroyed.
void CTextWindow::SaveSettings()
{
    m_saveTimer.stop();
    m_options.geometry = saveGeometry();
    m_options.splitter = m_pSplitter->saveState();
    const std::unique_ptr<QSettings> settings = m_openSettings();
    m_options.Write(*settings);
}

// Can come more than once without a close between, as when a minimised window is restored. The
// settings are written only if open was false, but OpenChanged is sent each time.
void CTextWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    const bool wasOpen = m_options.open;
    m_options.open = true;
    if (!wasOpen)
        SaveSettings();
    emit OpenChanged(true);
}

// Closing is what clears open. The destructor saves the flag as it stands, so a window still open
// when the program ends is stored as open.
void CTextWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    m_options.open = false;
    SaveSettings();
    emit OpenChanged(false);
}
