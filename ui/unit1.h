#pragma once

#include "components.h"

// The exercise's window: the task text, a button that fills the array and shows it as three rows,
// and a button that shows the sum of its positive elements.
class TForm1 : public TForm {
public:
    TForm1();

    TButton* const Button1;
    TLabel* const Label1;
    TLabel* const Label2;
    TLabel* const Label3;
    TButton* const Button2;
    TLabel* const Label4;
    TLabel* const Label5;
    TLabel* const Label6;
    TLabel* const Label7;

    void Button1Click(TObject* sender);
    void Button2Click(TObject* sender);
};

// The program's main form, set when the application creates it.
extern TForm1* Form1;
