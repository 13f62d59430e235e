// Item delegates of the loads table: number cells, the load-duration class list and the delete cell.
#pragma once
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>
#include <utility>

// While one lives, a cell of the loads table whose look (text, font, icon, features, state and the
// rest of its style options) equals that of a cell sized before takes that cell's size instead of
// being laid out again: for sizing many rows at once, with nothing changing in between.
class CellSizeMemo {
public:
    CellSizeMemo();
    ~CellSizeMemo();
    CellSizeMemo(const CellSizeMemo&) = delete;
    CellSizeMemo& operator=(const CellSizeMemo&) = delete;
};

class SpinBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // An editor steps by one unit of the decimals the cell shows (held ones where it holds fewer).
    SpinBoxDelegate(QObject* parent, int decimals, double minimum, double maximum);
    ~SpinBoxDelegate() override;

    void setDecimals(int decimals) { nachkomma = decimals; }
    void setRange(double minimum, double maximum) { min_wert = minimum; max_wert = maximum; }
    int decimals() const { return nachkomma; }
    // Names the column in the editor's messages about refused numbers.
    void setFieldName(const QString& name) { feldname = name; }
    // The decimals a typed value is held to in the cell, as a file holds it; -1 keeps every decimal typed.
    void setHeldDecimals(int decimals) { gehalten = decimals; }
    // Takes any spelling of a number, its owner taking it into the range (QUORSpinBox::setAnySpelling);
    // `typed` hears the row and the text of each entry taken (a decimal point for a comma) before the cell
    // is set, for the owner's message.
    void setAnySpelling(std::function<void(int row, const QString& typed)> typed)
    {
        jede_schreibweise = true;
        getippt_an = std::move(typed);
    }
    // Where the editor's steps stop (lowest, highest), asked as it opens, for a cell that takes more typed
    // than it holds (a free k_mod: typed above its bound it is taken as the bound and named); the range without it.
    void setStepRange(std::function<std::pair<double, double>()> source) { stufen = std::move(source); }
    // What a refused entry says is allowed, asked as the editor opens; the range's own words without it.
    void setAllowedText(std::function<QString()> source) { erlaubt = std::move(source); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;

signals:
    // The editor of the cell at `index` took a number the user typed or stepped, whether or not it
    // differs from the cell's (a cell left as it opened, or a refused entry, gives none).
    void valueGiven(const QModelIndex& index) const;

public slots:
    void valueChanged(double);

private:
    int nachkomma;
    double min_wert;
    double max_wert;
    QString feldname;
    int gehalten = -1;
    std::function<QString()> erlaubt;
    std::function<std::pair<double, double>()> stufen;
    bool jede_schreibweise = false;
    std::function<void(int, const QString&)> getippt_an;
};

class tv_ComboBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    tv_ComboBoxDelegate(QObject* parent, int mode);
    ~tv_ComboBoxDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    const QStringList& items() const { return eintraege; }

public slots:
    void currentIndexChanged(int);

private:
    QStringList eintraege;
};

class tv_ButtonDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit tv_ButtonDelegate(QObject* parent);
    ~tv_ButtonDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
