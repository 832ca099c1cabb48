#pragma once

#include "button.h"
#include "form.h"
#include "label.h"

// The exercise's window: the task text, a button that fills the array and shows it as three rows,
// and a button that shows the sum of its positive elements.
class TForm1 : public TForm {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    TButton* const Button1;
    TLabel* const Label1;
    TLabel* const Label2;
    TLabel* const Label3;
    TButton* const Button2;
    TLabel* const Label4;
    TLabel* const Label5;
    TLabel* const Label6;
    TLabel* const Label7;

    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);
};

// The program's main form, set when the application creates it.
extern TForm1* Form1;
