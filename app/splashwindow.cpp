#include "splashwindow.h"

void SplashWindow::release()
{
    hide();
    setPixmap(QPixmap());
    destroy();
}
