#pragma once

#include <QDialog>
#include <QStringList>

struct ConfigRecord;
class QDialogButtonBox;
class QTableWidget;

// The preset-to-page map: one row per AxeFx preset, each with a drop-down of
// the 16 page names and "<No Change>".
//
// The 768 drop-downs are not real combo boxes: column 1 holds the chosen
// entry as item data, an item delegate paints it as a combo box and opens a
// real one only on the row being edited. This keeps the dialog quick to open.
class MappingDialog : public QDialog
{
    Q_OBJECT
public:
    // Entry shown for presets that keep the current page (stored as 255).
    static constexpr int kNoChangeChoice = 16;
    // Item data role of column 1 that holds the chosen entry (0..16).
    static constexpr int kChoiceRole = Qt::UserRole;

    explicit MappingDialog(QWidget *parent);

    // Fills the table from the record; the preset column counts from 1 when
    // displayOffsetOne is set, else from 0. Shows the wait cursor meanwhile.
    void load(const ConfigRecord &record, bool displayOffsetOne);
    // Writes the chosen pages into presetPageMap (255 for "<No Change>").
    void store(ConfigRecord &record) const;

    // The entry chosen for a preset row: 0..15 a page, kNoChangeChoice none.
    int pageChoice(int preset) const;
    QTableWidget *table() const { return m_tableWidget; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QTableWidget *m_tableWidget = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
    QStringList choices; // the 16 page names, then "<No Change>"
};
