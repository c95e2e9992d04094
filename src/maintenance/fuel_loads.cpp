#include "maintenance/fuel_loads.h"

#include "catalogues/gas_stations.h"
#include "catalogues/vehicles.h"
#include "common/declared_form.h"
#include "common/list_window.h"
#include "common/requests.h"
#include "dictionary/session.h"

#include <QWidget>

namespace karvento {

namespace {

// Miles run per unit of fuel since the last load; only a full tank tells, and no fuel tells nothing.
Decimal performance(const CARGAS& load) {
    if (load.TANQUELLENO.isBlank() || load.LITROS.isBlank()) return Decimal();
    return (load.KILOMETRAJE_ACTUAL.decimal() - load.KILOMETRAJE_ANTERIOR.decimal()) / load.LITROS.decimal();
}

QString shown(const Decimal& value) {
    return QString::fromStdString(value.rounded(2).toString());
}

class FuelLoadForm : public DeclaredForm {
public:
    using DeclaredForm::DeclaredForm;

    int TakeAccepted() override {
        Session& t = session();
        const int control = event().control;
        if (control == quantity_ || control == price_) {
            const Decimal amount = t.CAR.LITROS.decimal() * t.CAR.PRECIO_UNITARIO.decimal();
            if (!t.CAR.IMPORTE.assign(amount))
                return refused(control,
                               QStringLiteral("The amount, %1, is too large to be kept.").arg(shown(amount)));
            Reset();
        } else if (control == after_) {
            const Decimal milesPerGallon = performance(t.CAR);
            if (!t.CAR.RENDIMIENTO.assign(milesPerGallon))
                return refused(control, QStringLiteral("The performance, %1, is too large to be kept.")
                                            .arg(shown(milesPerGallon)));
            Reset();
        }
        return DeclaredForm::TakeAccepted();
    }

    // A new load's reading before is the vehicle's odometer, the first time the entry is visited.
    int TakeSelected() override {
        if (event().control == before_ && OriginalRequest == InsertRecord && !Llamado &&
            widget(before_)->hasFocus()) {
            Session& t = session();
            // Read again: another window may have moved the odometer since the form showed the vehicle.
            if (t.CAR.UNIDAD.isBlank()) {
                t.UNI.clear();
            } else {
                t.UNI.CLAVE = t.CAR.UNIDAD;
                t.Access.UNIDADES.Fetch(t.UNI.KEYCLAVE);
            }
            t.CAR.KILOMETRAJE_ANTERIOR = t.UNI.KILOMETRAJE;
            Llamado = true;
            display(before_);
        }
        return DeclaredForm::TakeSelected();
    }

protected:
    void buildControls() override {
        DeclaredForm::buildControls();
        quantity_ = numberNamed(QStringLiteral("CAR:LITROS"));
        price_ = numberNamed(QStringLiteral("CAR:PRECIO_UNITARIO"));
        before_ = numberNamed(QStringLiteral("CAR:KILOMETRAJE_ANTERIOR"));
        after_ = numberNamed(QStringLiteral("CAR:KILOMETRAJE_ACTUAL"));
    }

    // The vehicle's odometer takes the reading after, once the load is stored and in its transaction; a
    // blank reading is none, and a load without a vehicle moves no odometer.
    std::vector<FieldWrite> WritesBesideInsert() override {
        Session& t = session();
        if (t.CAR.UNIDAD.isBlank() || t.CAR.KILOMETRAJE_ACTUAL.isBlank()) return {};
        return {{&t.UNI.CLAVE, &t.CAR.UNIDAD, &t.UNI.KILOMETRAJE, &t.CAR.KILOMETRAJE_ACTUAL}};
    }

private:
    // A result its field can't hold puts the entry's value back.
    int refused(int control, const QString& why) {
        refuse(control, why);
        return Level::Notify;
    }

    int quantity_ = 0, price_ = 0, before_ = 0, after_ = 0;
    bool Llamado = false; // the reading before has been taken from the vehicle
};

} // namespace

void BrowseCargasGasolina() {
    Session& t = session();
    ListDeclaration list{WindowSettings::list("BrowseCargasGasolina", "Fuel fill"), &t.Relate.CARGAS};
    // As wide as the eight columns; the number's column shows its ten digits whole.
    list.layout = {.design = {420, 220}, .tabs = {"Por folio"}, .select = false};
    list.browse.orders = {BrowseOrder::by(t.CAR.KEYFOLIO)};
    list.browse.columns = {
        BrowseColumn::of("Bill", "@n010", t.CAR.FOLIO).sized(50).alignedRight(),
        BrowseColumn::of("Date", "@d6", t.CAR.FECHA).sized(47).alignedRight(),
        BrowseColumn::of("Vehicle", "@s10", t.CAR.UNIDAD).sized(43),
        BrowseColumn::of("Station", "@s10", t.CAR.ESTACION).sized(44),
        BrowseColumn::of("Fuel", "@s10", t.CAR.COMBUSTIBLE).sized(48),
        BrowseColumn::of("Gallons", "@n10.2", t.CAR.LITROS).sized(44).alignedRight(),
        BrowseColumn::of("Unit price", "@n10.2", t.CAR.PRECIO_UNITARIO).sized(54).alignedRight(),
        // The reading before the load.
        BrowseColumn::of("Mileage", "@n010", t.CAR.KILOMETRAJE_ANTERIOR).sized(48).alignedRight()};
    list.form = UpdateCargas;
    runList(std::move(list));
}

void UpdateCargas() {
    Session& t = session();
    FormDeclaration form{WindowSettings::form("UpdateCargas", "Fuel load"),
                         FormSettings::of(t.Relate.CARGAS)};
    form.form.cancel = CancelConfirmation::Silent;
    // Every refresh reads the station, then the vehicle; the description and the name show whole under
    // their codes.
    const LookupOf vehicle{.key = &t.UNI.KEYCLAVE,
                           .shows = &t.UNI.DESCRIPCION,
                           .list = SelectUnidades,
                           .below = true,
                           .refreshOrder = 2};
    const LookupOf station{.key = &t.EST.KEYCLAVE,
                           .shows = &t.EST.NOMBRE,
                           .list = BrowseEstaciones,
                           .below = true,
                           .refreshOrder = 1};
    form.tabs = {
        {"Datos",
         {display("&Number:", t.CAR.FOLIO, "@n010"), entry("&Date:", t.CAR.FECHA, "@d6").first(),
          entry("Invoice:", t.CAR.REFERENCIA, "@s20"), lookup("&Vehicle:", t.CAR.UNIDAD, "@s10", vehicle),
          lookup("&Station:", t.CAR.ESTACION, "@s10", station),
          options("&Fuel:", t.CAR.COMBUSTIBLE, {"Gasoline", "Gas", "Diesel"}),
          dropCombo("Fuel type", t.CAR.TIPOGASOLINA, "@s20", {.shown = &t.TIP.DESCRIPCION}).inNextColumn(),
          check("Full", t.CAR.TANQUELLENO), entry("&Gallons:", t.CAR.LITROS, "@n10.2"),
          entry("&Price:", t.CAR.PRECIO_UNITARIO, "@n10.2"), display("Total", t.CAR.IMPORTE, "@n11.2"),
          group("Mileaje", 2), entry("&Before:", t.CAR.KILOMETRAJE_ANTERIOR, "@n011"),
          entry("A&fter:", t.CAR.KILOMETRAJE_ACTUAL, "@n011"),
          // A reading after below the one before gives a performance below zero: it shows its sign.
          display("MPG:", t.CAR.RENDIMIENTO, "@n-12.2")}},
    };
    FuelLoadForm ThisWindow(std::move(form));
    ThisWindow.Run();
}

} // namespace karvento
