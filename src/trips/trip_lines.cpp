#include "trips/trip_lines.h"

#include "common/declared_form.h"
#include "common/requests.h"
#include "dictionary/session.h"
#include "trips/creditors.h"
#include "trips/customers.h"
#include "trips/expense_categories.h"
#include "trips/products.h"

namespace karvento {

namespace {

// A line form: the line takes the number of the trip in the thread's trip buffer whenever the form opens.
// Each store or deletion of the line stores that trip's totals again in the same transaction
// (dictionary/kept_values.h); totals too large for the trip refuse the write, and the focus goes back to
// the entry of the line's amount.
class TripLineForm : public DeclaredForm {
public:
    TripLineForm(FormDeclaration declaration, Field& tripNumber, const char* amountEntry)
        : DeclaredForm(std::move(declaration))
        , tripNumber_(tripNumber)
        , amountEntry_(QString::fromLatin1(amountEntry)) {}

protected:
    int prime() override {
        tripNumber_ = session().VIA.REFERENCIA;
        return DeclaredForm::prime();
    }

    int TakeCompleted() override {
        const int level = DeclaredForm::TakeCompleted();
        // Still open after the pass over the entries: the write was refused, and the user has been told why.
        if (level != Level::Fatal && (Request == InsertRecord || Request == ChangeRecord))
            select(numberNamed(amountEntry_));
        return level;
    }

private:
    Field& tripNumber_;
    QString amountEntry_;
};

FormDeclaration expenseForm() {
    Session& t = session();
    WindowSettings window = WindowSettings::form("UpGastosViaja", "Travel expenses");
    window.designSize = QSize(293, 150);
    FormDeclaration form{window, FormSettings::of(t.Relate.GASTOSVIAJE)};
    form.form.cancel = CancelConfirmation::Silent;
    form.tabs = {
        {"General",
         {entry("&Date:", t.GAS.FECHA, "@d6"),
          lookup("&Category:", t.GAS.CONCEPTO, "@s10",
                 {.key = &t.CATG.KEYCLAVE, .shows = &t.CATG.CONCEPTO, .list = ElegirCatGasto}),
          entry("&Invoice:", t.GAS.FACTURA, "@s10"),
          lookup("&Creditor:", t.GAS.PROVEEDOR, "@s10",
                 {.key = &t.ACR.KEYCLAVE, .shows = &t.ACR.NOMBRE, .list = Acreedores}),
          entry("% &Taxes:", t.GAS.PORCENTAJEIVA, "@n5.2"), entry("&Amount:", t.GAS.SUBTOTAL, "@n-11.2"),
          entry("Ta&xes:", t.GAS.IVA, "@n-11.2").skippedByTab(),
          entry("&Total:", t.GAS.TOTAL, "@n-11.2").skippedByTab()}},
    };
    return form;
}

// The expense form: the taxes and the total follow the amount, worked out when the amount is accepted
// (also in the pass over the entries at OK).
class ExpenseForm final : public TripLineForm {
public:
    ExpenseForm()
        : TripLineForm(expenseForm(), session().GAS.REFERENCIA, "GAS:SUBTOTAL") {}

    int TakeAccepted() override {
        const int control = event().control;
        if (control == numberNamed("GAS:SUBTOTAL") && !workOut()) return Level::Notify;
        // The total is kept as the plain text of its number, however its entry shows it.
        GASTOSVIAJE& line = session().GAS;
        if (control == numberNamed("GAS:TOTAL"))
            if (const std::optional<Decimal> total = Decimal::parse(line.TOTAL.text()))
                line.TOTAL = total->toShortString();
        return TripLineForm::TakeAccepted();
    }

private:
    // Taxes = percentage / 100 × amount, rounded; the total (taxes as stored + amount) as plain text.
    bool workOut() {
        GASTOSVIAJE& line = session().GAS;
        const int from = event().control;
        if (!storeComputed(line.IVA, line.PORCENTAJEIVA.decimal() / Decimal(100) * line.SUBTOTAL.decimal(),
                           from))
            return false;
        const Decimal total = line.IVA.decimal() + line.SUBTOTAL.decimal();
        // The total is text, but no more than an amount of the line can be.
        if (!total.fits(line.SUBTOTAL.size(), line.SUBTOTAL.places())) {
            sayTooLarge(QStringLiteral("Total"), total, line.SUBTOTAL, from);
            return false;
        }
        line.TOTAL = total.toShortString();
        Reset();
        return true;
    }
};

FormDeclaration saleForm() {
    Session& t = session();
    WindowSettings window = WindowSettings::form("UpEntregas", "Sales");
    window.designSize = QSize(340, 168);
    FormDeclaration form{window, FormSettings::of(t.Relate.ENTREGAS)};
    form.form.cancel = CancelConfirmation::Silent;
    form.tabs = {
        {"General",
         {lookup("&Customer:", t.ENT.CLIENTE, "@s10",
                 {.key = &t.CLI.KEYCLAVE, .shows = &t.CLI.NOMBRE, .list = Clientes}),
          entry("&Invoice:", t.ENT.FACTURA, "@s10"), entry("% &Taxes:", t.ENT.PORCENTAJEIVA, "@n5.2"),
          lookup("&Item:", t.ENT.PRODUCTO, "@s10",
                 {.key = &t.PROD.KEYCLAVE, .shows = &t.PROD.DESCRIPCION, .list = Productos}),
          entry("&Qty:", t.ENT.CANTIDAD, "@n10.2"), entry("&Unit:", t.ENT.UM, "@s10"),
          entry("&Price:", t.ENT.PRECIOUNITARIO, "@n-11.2"),
          entry("&Amount:", t.ENT.SUBTOTAL, "@n-11.2").skippedByTab(),
          entry("&Taxes:", t.ENT.IVA, "@n-11.2").skippedByTab(),
          entry("&Total:", t.ENT.TOTAL, "@n-11.2").skippedByTab()}},
    };
    return form;
}

// The sale form: amount, taxes and total follow the quantity and the price, worked out when either is
// accepted (also in the pass over the entries at OK), each rounded before the next step reads it.
class SaleForm final : public TripLineForm {
public:
    SaleForm()
        : TripLineForm(saleForm(), session().ENT.REFERENCIA, "ENT:CANTIDAD") {}

    int TakeAccepted() override {
        const int control = event().control;
        if ((control == numberNamed("ENT:CANTIDAD") || control == numberNamed("ENT:PRECIOUNITARIO")) &&
            !workOut())
            return Level::Notify;
        return TripLineForm::TakeAccepted();
    }

private:
    bool workOut() {
        ENTREGAS& line = session().ENT;
        const int from = event().control;
        // Each step reads the one before as its field holds it: rounded half away from zero.
        if (!storeComputed(line.SUBTOTAL, line.CANTIDAD.decimal() * line.PRECIOUNITARIO.decimal(), from))
            return false;
        if (!storeComputed(line.IVA, line.PORCENTAJEIVA.decimal() / Decimal(100) * line.SUBTOTAL.decimal(),
                           from))
            return false;
        if (!storeComputed(line.TOTAL, line.SUBTOTAL.decimal() + line.IVA.decimal(), from)) return false;
        Reset();
        return true;
    }
};

} // namespace

void UpGastosViaja() {
    ExpenseForm ThisWindow;
    ThisWindow.Run();
}

void UpEntregas() {
    SaleForm ThisWindow;
    ThisWindow.Run();
}

} // namespace karvento
