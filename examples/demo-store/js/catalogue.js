// The demo shop's catalogue. A real store serves this from its back end; here it is a fixed list.
"use strict";

const CATALOGUE = [
    {
        id: "tote",
        name: "Linen Tote Bag",
        price: 2400,
        colour: "#d9c8a9",
        image: "images/tote.svg",
        summary: "A roomy everyday bag in washed linen.",
        details: "Stonewashed European linen, cotton webbing handles and an inner pocket for keys. 40 × 38 cm, folds flat.",
    },
    {
        id: "pour-over",
        name: "Ceramic Pour-Over Set",
        price: 4800,
        colour: "#b7d3cf",
        image: "images/pour-over.svg",
        summary: "Dripper and carafe for slow mornings.",
        details: "Hand-glazed stoneware dripper with a 600 ml glass carafe. Fits standard #2 paper filters.",
    },
    {
        id: "throw",
        name: "Wool Throw Blanket",
        price: 8900,
        colour: "#c9a7a0",
        image: "images/throw.svg",
        summary: "Soft merino, woven in a herringbone twill.",
        details: "100% merino wool, 130 × 180 cm, fringed edges. Dry clean or hand wash cold.",
    },
    {
        id: "organizer",
        name: "Walnut Desk Organizer",
        price: 5600,
        colour: "#a58a6f",
        image: "images/organizer.svg",
        summary: "Three trays for pens, cards and cables.",
        details: "Solid American walnut with an oil finish and cork feet. 30 × 12 × 8 cm.",
    },
    {
        id: "candles",
        name: "Beeswax Candle Trio",
        price: 1900,
        colour: "#ecd58a",
        image: "images/candles.svg",
        summary: "Three hand-poured pillars, honey scented.",
        details: "Pure beeswax with cotton wicks; about 30 hours of burn time each.",
    },
    {
        id: "mug",
        name: "Stoneware Mug",
        price: 1600,
        colour: "#9fb3d1",
        image: "images/mug.svg",
        summary: "A heavy mug that keeps coffee warm.",
        details: "350 ml, reactive blue glaze, dishwasher and microwave safe.",
    },
];

function findProduct(id) {
    return CATALOGUE.find((product) => product.id === id) || null;
}

function formatPrice(cents) {
    return "€" + (cents / 100).toFixed(2);
}
