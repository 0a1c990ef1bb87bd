/*
 * Sets up a read-only Qt table for the bound states. setupHeadings() picks three or four columns
 * and their headings, setColumnUnit() scales fixed column widths from one unit, and appendRow()
 * adds states one by one during a search. cellText() and cellAlignment() present the heading as
 * row 0 and shift the table's rows by one, matching what rows() reports.
 */
#include "mainwin/boundgrid.h"

#include "model/numconv.h"
#include "model/texts.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include <cmath>

namespace kerno {

namespace {

constexpr Qt::Alignment Centred = Qt::AlignCenter;
constexpr Qt::Alignment RightAligned = Qt::AlignRight | Qt::AlignVCenter;

QString headingText(Txt id)
{
    // the headings read the same in both languages
    return QString::fromStdString(text(id, 1));
}

} // namespace

BoundGrid::BoundGrid(QWidget* parent)
    : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
    setAlternatingRowColors(true);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    // the energy column takes the room of the scroll bar while there is none
    horizontalHeader()->setStretchLastSection(true);
    setupHeadings(true);
    // Row height depends on the font, so it is set here and again in changeEvent() whenever the
    // font changes.
    applyRowHeight();
}

void BoundGrid::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyRowHeight();
}

// Rows are the font's line height plus 8 pixels; a 16-pixel font gives 24.
void BoundGrid::applyRowHeight()
{
    // compact rows: the text and a little air
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 8);
}

void BoundGrid::setupHeadings(bool spinOrb)
{
    // Changing the layout discards the rows, whose cells would no longer line up with the
    // headings.
    setRowCount(0);
    // The heading list below has four entries with the spin-orbit term and three without; the loop
    // reads one heading per column.
    setColumnCount(3 - flag16(spinOrb));
    QStringList headings;
    headings << headingText(Txt::GridL);
    if (spinOrb)
        headings << headingText(Txt::GridJ);
    headings << headingText(Txt::GridN) << headingText(Txt::GridE);
    for (int c = 0; c < columnCount(); ++c) {
        auto* item = new QTableWidgetItem(headings[c]);
        item->setTextAlignment(Centred);
        setHorizontalHeaderItem(c, item);
    }
    applyColumnWidths();
}

void BoundGrid::setColumnUnit(double unit)
{
    // A zero or negative unit becomes 0, which gives zero-width columns.
    unit_ = unit > 0.0 ? unit : 0.0;
    applyColumnWidths();
}

void BoundGrid::applyColumnWidths()
{
    // Widths follow the current column count, which is why setupHeadings() calls this after
    // changing it. A unit of 10 gives 40, 60, 40, 90 pixels for four columns, and lround turns 6 ×
    // 10.25 = 61.5 into 62.
    const bool four = columnCount() == 4;
    const double units4[] = {4, 6, 4, 9};
    const double units3[] = {4, 4, 9};
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, int(std::lround((four ? units4[c] : units3[c]) * unit_)));
}

void BoundGrid::cutToHeading()
{
    setRowCount(0);
}

void BoundGrid::appendRow(const QString& tabSeparated)
{
    const QStringList cells = tabSeparated.split(QLatin1Char('\t'));
    const int row = rowCount();
    insertRow(row);
    const int last = columnCount() - 1;
    // Missing trailing cells leave their columns empty. The last column is right-aligned whatever
    // the column count.
    for (int c = 0; c <= last && c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c].trimmed());
        item->setTextAlignment(c == last ? RightAligned : Centred);
        setItem(row, c, item);
    }
    // the rows of a running search scroll into view as they come
    if (QTableWidgetItem* first = item(row, 0))
        scrollToItem(first);
}

void BoundGrid::showFromTop()
{
    clearSelection();
    // Clearing the current index as well leaves no row marked as current.
    if (selectionModel())
        selectionModel()->clearCurrentIndex();
    scrollToTop();
}

QString BoundGrid::cellText(int row, int column) const
{
    // Row 0 reads the heading item and other rows map to table row - 1; a cell with no item reads
    // as empty text.
    if (row == 0) {
        const QTableWidgetItem* h = horizontalHeaderItem(column);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem* it = item(row - 1, column);
    return it ? it->text() : QString();
}

Qt::Alignment BoundGrid::cellAlignment(int row, int column) const
{
    const QTableWidgetItem* it = row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
    return it ? Qt::Alignment(it->textAlignment()) : Qt::Alignment();
}

int BoundGrid::chromeWidth() const
{
    // The scroll bar's width is counted whether or not the bar shows, since the stretched last
    // column fills that room when it is hidden.
    return 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

} // namespace kerno
