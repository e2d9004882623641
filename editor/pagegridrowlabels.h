#pragma once

#include <QIdentityProxyModel>

// The row labels of a page grid as its row header shows them: a label of
// several words on two lines (while the rows are high enough for two), so
// the header takes half the width and the columns get the rest. Everything
// else is the grid's model unchanged.
class PageGridRowLabels : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit PageGridRowLabels(QObject *parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Whether labels may take two lines (on by default).
    void setTwoLines(bool on);
    bool hasTwoLines() const { return twoLines; }

    // `label` broken at the space (or after the hyphen) that leaves the
    // shortest longest line; a single word as it is.
    static QString onTwoLines(const QString &label);

private:
    bool twoLines = true;
};
