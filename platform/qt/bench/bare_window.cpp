#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstdlib>

// The yardsticks for start-up: an empty Qt window of the program's place and size, and with
// three more arguments the same window showing one line of text, which costs the font set-up
// that every window with text pays. scripts/bench.sh passes the numbers and the text from the
// program's layout.
// Usage: bare_window LEFT TOP WIDTH HEIGHT [TEXT TEXT_LEFT TEXT_TOP]
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 5 && argc != 8) {
        qWarning("usage: bare_window LEFT TOP WIDTH HEIGHT [TEXT TEXT_LEFT TEXT_TOP]");
        return 2;
    }
    const auto number = [&](int index) { return std::atoi(argv[index]); };
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.move(number(1), number(2));
    window.resize(number(3), number(4));
    if (argc == 8)
        (new QLabel(QString::fromUtf8(argv[5]), &window))->move(number(6), number(7));
    window.show();
    return application.exec();
}
