#include "unit1.h"

#include "elementarray.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent)
    : TForm(staticMetaObject, parent)
    , Button1(FindComponent<TButton>("Button1"))
    , Label1(FindComponent<TLabel>("Label1"))
    , Label2(FindComponent<TLabel>("Label2"))
    , Label3(FindComponent<TLabel>("Label3"))
    , Button2(FindComponent<TButton>("Button2"))
    , Label4(FindComponent<TLabel>("Label4"))
    , Label5(FindComponent<TLabel>("Label5"))
    , Label6(FindComponent<TLabel>("Label6"))
    , Label7(FindComponent<TLabel>("Label7"))
{
    BindEvents({
        {QStringLiteral("Button1Click"), [this](QObject* sender) { Button1Click(sender); }},
        {QStringLiteral("Button2Click"), [this](QObject* sender) { Button2Click(sender); }},
    });
}

void TForm1::Button1Click(QObject*)
{
    // The sum on screen is left alone: it stays until the next click on Button2.
    FillElements();
    Label1->SetCaption(QString::fromStdString(FormatRow(1)));
    Label2->SetCaption(QString::fromStdString(FormatRow(2)));
    Label3->SetCaption(QString::fromStdString(FormatRow(3)));
}

void TForm1::Button2Click(QObject*)
{
    Label4->SetCaption(QString::number(SumPositive()));
}
