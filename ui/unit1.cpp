/*
 * Turns clicks on two buttons into calls that refill the array or sum it, and writes the results
 * to labels; the form itself keeps no copy of the elements.
 */
#include "unit1.h"

#include "elementarray.h"

#include <string>

TForm1* Form1 = nullptr;

// The base TForm is constructed before these lookups run, and the pointers are const, so they can
// only be set here.
TForm1::TForm1()
    : TForm("TForm1")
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
    // The lambdas capture this, so they must not be called after the form is destroyed.
    BindEvents({
        {"Button1Click", [this](TObject* sender) { Button1Click(sender); }},
        {"Button2Click", [this](TObject* sender) { Button2Click(sender); }},
    });
}

void TForm1::Button1Click(TObject*)
{
    // The sum on screen is left alone: it stays until the next click on Button2.
    FillElements();
    Label1->SetCaption(FormatRow(1));
    Label2->SetCaption(FormatRow(2));
    Label3->SetCaption(FormatRow(3));
}

void TForm1::Button2Click(TObject*)
{
    Label4->SetCaption(std::to_string(SumPositive()));
}
