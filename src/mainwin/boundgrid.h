// One of the two bound-energy grids of the main window (flxEBound): the
// states of one nucleon kind, one row each, in the order the search finds them.
#pragma once

#include <QTableWidget>

namespace kerno {

/** \brief Bound-energy grid: a fixed heading row and one row per state.
 *
 * Rows are counted as the grid control counts them: row 0 is the heading
 * ("l", "j", "n", "E" with the spin-orbit term, "l", "n", "E" without), rows
 * 1.. are the states. Cells l, (j,) n are centred, the energy is right-aligned.
 * The user can select and scroll but not edit. */
class BoundGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit BoundGrid(QWidget* parent = nullptr);

    /** Columns 3 - SpinOrb (4 with the spin-orbit term, 3 without), the
     *  heading texts centred, rows cut back to the heading. */
    void setupHeadings(bool spinOrb);

    /** Column widths 4U, 6U, 4U, 9U (4U, 4U, 9U with three columns). */
    void setColumnUnit(double unit);
    double columnUnit() const { return unit_; }

    /** Cuts the grid back to its heading row. */
    void cutToHeading();

    /** Appends a row given as one text whose cells are separated by tabs, and
     *  scrolls it into view. Cells beyond the columns are dropped. */
    void appendRow(const QString& tabSeparated);

    /** The finished table: scrolled to its first row, no row selected or current. */
    void showFromTop();

    /** Number of rows, the heading row included. */
    int rows() const { return rowCount() + 1; }

    /** Text of cell (row, column); row 0 is the heading. */
    QString cellText(int row, int column) const;

    /** Alignment of cell (row, column); row 0 is the heading. */
    Qt::Alignment cellAlignment(int row, int column) const;

    /** Width the grid needs around columns of total width 23U: frame and
     *  vertical scroll bar. */
    int chromeWidth() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColumnWidths();
    void applyRowHeight();

    double unit_ = 0.0;
};

} // namespace kerno
