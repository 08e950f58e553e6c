#pragma once

// The record sheet's buttons, named as their controls are without "cmd_".
enum class SheetButton {
    annuler,
    supprimer,
    ajouter,
    accepter,
    modifier,
    sortir_sauver,
    semblable,
    identique,
    internet,
    velostrym,
    poisson,
    plante,
    matériel,
    analyse,
    logbook,
    étang,
    maladie,
};
