#include <QApplication>
#include <QLabel>
#include <QWidget>

// The yardsticks for start-up: an empty Qt window of the program's size and place, and with the
// argument "text" the same window showing one line of text, which costs the font set-up that
// every window with text pays.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.move(192, 114);
    window.resize(696, 480);
    if (argc > 1 && QByteArray(argv[1]) == "text")
        (new QLabel(QStringLiteral("Дан целочисленный массив из 30 элементов."), &window))->move(216, 16);
    window.show();
    return application.exec();
}
