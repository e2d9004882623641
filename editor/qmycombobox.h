#pragma once

#include <QComboBox>

// Combo box of the page grid: the mouse wheel never changes its selection
// (the event goes on to the parent). Block and parameter lists drop down as
// an icon view that flows top to bottom and wraps into columns; that view is
// made when the list is first opened, so thousands of lists stay cheap.
class QMyComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit QMyComboBox(QWidget *parent = nullptr);

    // Drop down as a wrapping icon view of at least minWidth pixels wide and
    // at most maxHeight pixels high.
    void setIconDropDown(int minWidth, int maxHeight);
    bool hasIconDropDown() const { return dropDownMinWidth > 0; }

    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    int dropDownMinWidth = 0;
    int dropDownMaxHeight = 0;
    bool dropDownBuilt = false;
};
