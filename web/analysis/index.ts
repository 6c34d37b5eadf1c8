// Public surface of the analyses and the planning domain: evolution series and
// trend, availability, concentration and debt, wealth ranking, passive income,
// investment goals and the portfolio projection. Pure functions over the document.
export * from "./evolution";
export * from "./trend";
export * from "./voreviGoal";
export * from "./availability";
export * from "./concentration";
export * from "./debt";
export * from "./ranking";
export * from "./passiveIncome";
export * from "./goals";
export * from "./portfolioProjection";
