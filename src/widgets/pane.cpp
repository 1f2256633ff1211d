// SPDX-License-Identifier: MIT
#include "pane.h"

#include "widgets/outlineview.h"
#include "widgets/splitterstrip.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QResizeEvent>

#include <algorithm>

namespace qv::widgets {

QString TitleLabelText(const QString &title)
{
    return QStringLiteral("     ") + title;
}

QString ItemPathText(const core::Outline &outline, core::NodeHandle node, const QString &title)
{
    const core::NodeHandle topic = outline.parent(node);
    return topic != nullptr ? outline.title(topic) + QStringLiteral(" : ") + title : title;
}

namespace {

// The height of the label and the band, and their place below the top of
// the tree, while the strip is dragged.
constexpr int kLabelHeight = 23;
constexpr int kBandHeight = 12;
constexpr int kTextTop = kLabelHeight + kBandHeight;

} // namespace

Pane::Pane(core::Outline &outline, const PaneSetup &setup, QWidget *parent)
    : QWidget(parent)
    , m_geometry(setup.geometry)
{
    if (setup.font)
        setFont(*setup.font);

    m_tree = new OutlineView(outline, this);
    m_tree->setObjectName(QStringLiteral("tree"));
    setUpTree(setup);

    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_titleLabel->setWordWrap(setup.titleWraps);
    m_titleLabel->setFont(setup.titleFont);
    SetColours(m_titleLabel, setup.titleColours);

    m_band = new QLabel(this);
    m_band->setObjectName(QStringLiteral("band"));
    SetColours(m_band, setup.bandColours);

    m_textBox = setup.makeTextBox(this);
    m_textBox->setObjectName(QStringLiteral("textBox"));
    if (setup.textColours)
        SetColours(m_textBox, *setup.textColours);
    m_textBox->setFont(setup.textFont);

    m_splitter = new SplitterStrip(this);
    m_splitter->setObjectName(QStringLiteral("splitter"));

    m_statusBar = new StatusBar(setup.statusShares, setup.statusStyle, this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));

    // What a screen reader calls the controls; the labels read their text.
    //: What a screen reader calls the tree of topics and notes.
    m_tree->setAccessibleName(QCoreApplication::translate("Pane", "Outline"));
    //: What a screen reader calls the text box with the item's text.
    m_textBox->setAccessibleName(QCoreApplication::translate("Pane", "Item text"));
    //: What a screen reader calls the strip between the tree and the text.
    m_splitter->setAccessibleName(QCoreApplication::translate("Pane", "Splitter"));
    m_statusBar->setAccessibleName(QCoreApplication::translate("Pane", "Status bar"));

    if (m_geometry.labelsPassMouse) {
        m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_band->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_splitter->lower();
    }

    placeAtCreation(m_geometry);

    connect(m_splitter, &SplitterStrip::dragStarted, this, &Pane::beginDrag);
    connect(m_splitter, &SplitterStrip::dragMoved, this, &Pane::dragTo);
    connect(m_splitter, &SplitterStrip::dragEnded, this, [this] { m_dragging = false; });
}

Pane::~Pane() = default;

void Pane::setUpTree(const PaneSetup &setup)
{
    m_tree->setRootIsDecorated(false);
    m_tree->setFont(setup.treeFont);
    // Every title is drawn whole, however long: the column is as wide as
    // the widest title, at least as wide as the tree, and the tree scrolls
    // sideways when a title is wider than it.
    m_tree->setTextElideMode(Qt::ElideNone);
    if (setup.inactiveSelection) {
        // Without the focus the tree shows its selection in these colours,
        // so the selected item is seen when another control has the focus.
        QPalette palette = m_tree->palette();
        palette.setColor(QPalette::Inactive, QPalette::Highlight, setup.inactiveSelection->background);
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText, setup.inactiveSelection->text);
        m_tree->setPalette(palette);
    }
}

void Pane::placeAtCreation(const PaneGeometry &geometry)
{
    m_tree->setGeometry(geometry.tree);
    m_titleLabel->setGeometry(geometry.titleLabel);
    m_band->setGeometry(geometry.band);
    m_textBox->setGeometry(geometry.textBox);
    m_splitter->setGeometry(geometry.splitter);
    placeStatusBar();
}

void Pane::placeStatusBar()
{
    // Along the bottom edge, with the height its font needs.
    const int barHeight = m_statusBar->sizeHint().height();
    m_statusBar->setGeometry(0, height() - barHeight, width(), barHeight);
}

void Pane::setSize(QWidget *widget, int width, int height) const
{
    if (m_geometry.sizesStopAtZero)
        widget->resize(std::max(0, width), std::max(0, height));
    else
        widget->resize(width, height);
}

void Pane::place(QWidget *widget, int x, int y, int width, int height) const
{
    widget->move(x, y);
    setSize(widget, width, height);
}

void Pane::arrange()
{
    const int w = width();
    const int h = height();
    const QPoint strip = m_splitter->pos();
    const int textWidth = w - strip.x() - 20;
    setSize(m_titleLabel, textWidth - m_geometry.labelShortOfText, strip.y() + 18);
    setSize(m_band, textWidth - m_geometry.labelShortOfText, strip.y() + 12);
    setSize(m_textBox, textWidth, h - 65);
    setSize(m_tree, m_tree->width(), h - 40);
    setSize(m_splitter, 5, h - 40);
    placeStatusBar();
    m_statusBar->setParts(w);
}

void Pane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void Pane::beginDrag()
{
    m_dragging = true;
    m_dragTree = m_tree->geometry();
    m_dragTextBox = m_textBox->geometry();
    m_dragSplitterX = m_splitter->x();
}

void Pane::dragTo(const QPoint &pos)
{
    if (!m_dragging || pos.x() == m_dragSplitterX)
        return;
    if (m_geometry.dragWithinPane && !rect().contains(pos))
        return;
    // Every move is measured from the start of the drag.
    const int d = pos.x() - m_dragSplitterX;
    const int x = m_dragTextBox.x() + d;
    const int top = m_dragTree.y();
    const int rightWidth = m_dragTextBox.width() - d;
    const int labelWidth = rightWidth - m_geometry.labelShortOfText;
    place(m_tree, m_dragTree.x(), top, m_dragTree.width() + d, m_dragTree.height());
    place(m_titleLabel, x, top, labelWidth, kLabelHeight);
    place(m_band, x, top + kLabelHeight, labelWidth, kBandHeight);
    place(m_textBox, x, top + kTextTop, rightWidth, m_dragTree.height() - kTextTop);
    m_splitter->move(m_dragSplitterX + d, top);
}

} // namespace qv::widgets
